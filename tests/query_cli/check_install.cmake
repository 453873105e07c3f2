# Installs the build into a scratch prefix and packs it: velorin-query and its manual page
# must be in both, the page one that man reads; the packages are two, each lintian-clean.
#   cmake -DBUILD_DIR=... -DWORK=... -P check_install.cmake
cmake_minimum_required(VERSION 3.25)  # IN_LIST
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(path bin/velorin-query share/man/man1/velorin-query.1.gz share/man/man1/velorin.1.gz
             share/bash-completion/completions/velorin-query)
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

# The metainfo, where the desktop build installs it, names both programs.
set(metainfo "${prefix}/share/metainfo/invalid.velorin.velorin.metainfo.xml")
if(EXISTS "${metainfo}")
  file(READ "${metainfo}" text)
  foreach(binary velorin velorin-query)
    string(FIND "${text}" "<binary>${binary}</binary>" at)
    if(at LESS 0)
      message(FATAL_ERROR "the metainfo does not provide ${binary}")
    endif()
  endforeach()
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
list(LENGTH debs count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected two packages, velorin and velorin-query: ${debs}")
endif()

# What each package holds, what it depends on, and lintian with no error and no warning.
# PACKAGE FILES... DEPENDS-ON... NOT-ON...
function(check_package package files needs lacks)
  file(GLOB deb "${WORK}/deb/${package}_*.deb")
  if(NOT deb)
    message(FATAL_ERROR "no package ${package} among ${debs}")
  endif()
  execute_process(COMMAND dpkg-deb --contents "${deb}" OUTPUT_VARIABLE contents)
  foreach(path ${files} ./usr/share/doc/${package}/copyright
               ./usr/share/doc/${package}/changelog.Debian.gz)
    string(FIND "${contents}" " ${path}\n" at)
    if(at LESS 0)
      message(FATAL_ERROR "${package} lacks ${path}:\n${contents}")
    endif()
  endforeach()
  execute_process(COMMAND dpkg-deb --field "${deb}" Depends OUTPUT_VARIABLE depends)
  message(STATUS "${package} depends on: ${depends}")
  # The package names alone, without their versions.
  string(STRIP "${depends}" names)
  string(REGEX REPLACE " \\([^)]*\\)" "" names "${names}")
  string(REPLACE ", " ";" names "${names}")
  foreach(name ${needs})
    if(NOT name IN_LIST names)
      message(FATAL_ERROR "${package} does not depend on ${name}: ${depends}")
    endif()
  endforeach()
  foreach(name ${names})
    foreach(lacked ${lacks})
      string(FIND "${name}" "${lacked}" at)
      if(at EQUAL 0)
        message(FATAL_ERROR "${package} depends on ${name}: ${depends}")
      endif()
    endforeach()
  endforeach()
  # Both are built from the source package velorin, whose changelog each carries.
  execute_process(COMMAND dpkg-deb --field "${deb}" Source OUTPUT_VARIABLE source)
  string(STRIP "${source}" source)
  if(NOT source STREQUAL "velorin" AND NOT (package STREQUAL "velorin" AND source STREQUAL ""))
    message(FATAL_ERROR "${package} names its source '${source}', not velorin")
  endif()
  # The licences, as licensecheck reads the copyright file inside the package.
  execute_process(COMMAND dpkg-deb --fsys-tarfile "${deb}" COMMAND tar -xO
                          ./usr/share/doc/${package}/copyright
                  OUTPUT_FILE "${WORK}/${package}.copyright")
  execute_process(COMMAND licensecheck --check .* --encoding utf8 "${WORK}/${package}.copyright"
                  OUTPUT_VARIABLE licence)
  if(NOT licence MATCHES ": MIT License")
    message(FATAL_ERROR "licensecheck finds no licence in ${package}'s copyright: ${licence}")
  endif()
  execute_process(COMMAND dpkg-deb --field "${deb}" Description OUTPUT_VARIABLE description)
  message(STATUS "${package}: ${description}")
  execute_process(COMMAND lintian --pedantic --fail-on error,warning,pedantic
                          --tag-display-limit 0 "${deb}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE tags ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian on ${package}: ${status}\n${tags}${errors}")
  endif()
  message(STATUS "lintian on ${package}: clean\n${tags}")
endfunction()

check_package(velorin-query
  "./usr/bin/velorin-query;./usr/share/man/man1/velorin-query.1.gz;./usr/share/bash-completion/completions/velorin-query"
  "libc6;libstdc++6" "libqt;fonts;velorin")
check_package(velorin
  "./usr/bin/velorin;./usr/share/man/man1/velorin.1.gz;./usr/share/applications/velorin.desktop"
  "libc6;libstdc++6;libqt6widgets6;fonts-noto-cjk" "velorin-query")
