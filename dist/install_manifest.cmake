# Install-time step, after every other: the manifest of what this install put where (a
# sha256sum listing of the paths without DESTDIR), which "make uninstall" reads.
set(manifest "${CMAKE_INSTALL_PREFIX}/${VORKEL_DATADIR}/vorkel/install-manifest")
set(listing "")
foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  file(SHA256 "$ENV{DESTDIR}${installed}" sum)
  string(APPEND listing "${sum}  ${installed}\n")
endforeach()
file(WRITE "$ENV{DESTDIR}${manifest}" "${listing}")
message(STATUS "Manifest: $ENV{DESTDIR}${manifest}")
