# Install-time step, after every other: the manifest of this install for "make uninstall".
# A sha256sum listing of every installed file, by its path without DESTDIR.
set(manifest "${CMAKE_INSTALL_PREFIX}/${VORKEL_DATADIR}/vorkel/install-manifest")
set(listing "")
foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  file(SHA256 "$ENV{DESTDIR}${installed}" sum)
  string(APPEND listing "${sum}  ${installed}\n")
endforeach()
file(WRITE "$ENV{DESTDIR}${manifest}" "${listing}")
message(STATUS "Manifest: $ENV{DESTDIR}${manifest}")
