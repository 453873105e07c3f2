# The release build of the Linux programs takes the hardening Debian builds its packages with,
# as dpkg-buildflags gives it with every hardening feature on: the stack protector,
# _FORTIFY_SOURCE=2, format checks, read-only relocations and BIND_NOW. The optimisation and
# debug flags stay the build type's own.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT CMAKE_CROSSCOMPILING)
  find_program(VELORIN_DPKG_BUILDFLAGS dpkg-buildflags)
  if(VELORIN_DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                "${VELORIN_DPKG_BUILDFLAGS}" --get ${kind}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(FILTER flags EXCLUDE REGEX "^-O[0-9s]?$|^-g$")
      if(kind STREQUAL "LDFLAGS")
        add_link_options(${flags})
      else()
        add_compile_options(${flags})
      endif()
    endforeach()
  endif()
endif()
