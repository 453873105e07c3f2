# Installs the build into a scratch prefix and checks that a desktop finds everything there:
#   cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

foreach(path
    bin/velorin
    share/applications/velorin.desktop
    share/metainfo/invalid.velorin.velorin.metainfo.xml
    share/icons/hicolor/32x32/apps/velorin.png
    share/icons/hicolor/256x256/apps/velorin.png)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

file(READ "${PREFIX}/share/applications/velorin.desktop" desktop)
foreach(key "Exec=velorin\n" "Icon=velorin\n" "Name[zh_CN]=")
  string(FIND "${desktop}" "${key}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks '${key}'")
  endif()
endforeach()
file(READ "${PREFIX}/share/metainfo/invalid.velorin.velorin.metainfo.xml" metainfo)
string(FIND "${metainfo}" "<release version=\"1.0.1\"" at)
if(at LESS 0)
  message(FATAL_ERROR "the metainfo names no release 1.0.1")
endif()
