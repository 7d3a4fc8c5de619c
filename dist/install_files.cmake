# Install-time step: the files that name installed paths, made for the paths of this install.
# The wrapper, its settings, the units, the cron, logrotate and man files; CMAKE_INSTALL_PREFIX
# is the prefix cmake --install was given.
set(PREFIX "${CMAKE_INSTALL_PREFIX}")
set(BINDIR "${PREFIX}/${VORKEL_BINDIR}")
set(DATADIR "${PREFIX}/${VORKEL_DATADIR}/vorkel")
# Settings of a system service belong in /etc, where cron, logrotate and systemd look.
set(SYSCONFDIR "/etc")
if(NOT "$ENV{VORKEL_SYSCONFDIR}" STREQUAL "")
  set(SYSCONFDIR "$ENV{VORKEL_SYSCONFDIR}")
endif()
# A work directory of this install alone: installs may run side by side, or as another user.
execute_process(COMMAND mktemp -d "${VORKEL_WORK_DIR}-XXXXXX" OUTPUT_VARIABLE VORKEL_WORK_DIR
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(kProgram OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(kText OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Makes SOURCE with the paths above and installs it as DIR/NAME.  SETTINGS: a file the operator
# edits, never overwritten once it differs from the shipped one.
function(vorkel_install_made source dir name)
  cmake_parse_arguments(PARSE_ARGV 3 arg "PROGRAM;SETTINGS" "" "")
  set(made "${VORKEL_WORK_DIR}/${name}")
  configure_file("${source}" "${made}" @ONLY)
  set(permissions ${kText})
  if(arg_PROGRAM)
    set(permissions ${kProgram})
  endif()
  set(target "$ENV{DESTDIR}${dir}/${name}")
  if(arg_SETTINGS AND EXISTS "${target}")
    file(SHA256 "${target}" present)
    file(SHA256 "${made}" shipped)
    if(NOT present STREQUAL shipped)
      # The operator's settings stay; the shipped ones go beside them to compare.
      message(STATUS "Kept: ${target} (the shipped one is ${name}.dist)")
      set(name "${name}.dist")
      file(COPY_FILE "${made}" "${VORKEL_WORK_DIR}/${name}")
      set(made "${VORKEL_WORK_DIR}/${name}")
    endif()
  endif()
  file(INSTALL "${made}" DESTINATION "${dir}" FILE_PERMISSIONS ${permissions})
  # file(INSTALL) records the file in this function's scope only.
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

vorkel_install_made("${VORKEL_DIST_DIR}/vorkel-run.in" "${BINDIR}" vorkel-run PROGRAM)
vorkel_install_made("${VORKEL_DIST_DIR}/vorkel-run.conf.in" "${SYSCONFDIR}/vorkel"
  vorkel-run.conf SETTINGS)
vorkel_install_made("${VORKEL_DIST_DIR}/vorkel.logrotate" "${SYSCONFDIR}/logrotate.d" vorkel
  SETTINGS)
vorkel_install_made("${VORKEL_DIST_DIR}/vorkel.service.in" "${PREFIX}/lib/systemd/system"
  vorkel.service)
vorkel_install_made("${VORKEL_DIST_DIR}/vorkel.timer" "${PREFIX}/lib/systemd/system"
  vorkel.timer)
vorkel_install_made("${VORKEL_DIST_DIR}/vorkel.cron.in" "${DATADIR}" vorkel.cron)
foreach(page vorkel.8 vorkel-run.8 vorkutil.8 vorkel.cfg.5)
  string(REGEX MATCH "[0-9]$" section "${page}")
  vorkel_install_made("${VORKEL_MAN_DIR}/${page}.in" "${PREFIX}/${VORKEL_MANDIR}/man${section}"
    "${page}")
endforeach()

file(REMOVE_RECURSE "${VORKEL_WORK_DIR}")
