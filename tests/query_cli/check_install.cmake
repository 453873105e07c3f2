# Installs the build into a scratch prefix and packs it: velorin-query and its manual page
# must be in both, the page one that man reads.
#   cmake -DBUILD_DIR=... -DWORK=... -P check_install.cmake
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(path bin/velorin-query share/man/man1/velorin-query.1.gz)
  if(NOT EXISTS "${prefix}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env MANWIDTH=100
                        man -l "${prefix}/share/man/man1/velorin-query.1.gz"
                RESULT_VARIABLE status OUTPUT_VARIABLE page ERROR_VARIABLE errors)
string(FIND "${page}" "zone-position code" at)
if(NOT status EQUAL 0 OR at LESS 0)
  message(FATAL_ERROR "man cannot read the installed page: ${status} ${errors}")
endif()

# The package, where the build makes one (the Linux desktop build).
if(NOT EXISTS "${BUILD_DIR}/CPackConfig.cmake")
  return()
endif()
execute_process(COMMAND cpack --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK}/deb"
                WORKING_DIRECTORY "${BUILD_DIR}" RESULT_VARIABLE status OUTPUT_VARIABLE log
                ERROR_VARIABLE log)
file(GLOB debs "${WORK}/deb/*.deb")
if(NOT status EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "cpack failed: ${status}\n${log}")
endif()
list(GET debs 0 deb)
execute_process(COMMAND dpkg-deb --contents "${deb}" OUTPUT_VARIABLE contents)
foreach(path ./usr/bin/velorin-query ./usr/share/man/man1/velorin-query.1.gz ./usr/bin/velorin)
  string(FIND "${contents}" " ${path}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the package lacks ${path}:\n${contents}")
  endif()
endforeach()
