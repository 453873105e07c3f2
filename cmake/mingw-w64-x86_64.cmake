# Cross-builds the Windows program on Linux with Debian's MinGW-w64 (g++-mingw-w64-x86-64).
# The executables it makes run here under Wine, which CTest uses as the emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(velorin_mingw x86_64-w64-mingw32)
# The posix thread model: its C++ library has std::mutex and the rest of <thread>, which the
# win32 model of Debian's compilers lacks (GoogleTest needs them).
set(CMAKE_C_COMPILER ${velorin_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${velorin_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${velorin_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${velorin_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One executable that needs no DLL beyond Windows' own: the C++ runtime goes inside.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Runs every Windows test program under Wine, in a prefix of the build tree.
get_filename_component(velorin_wine_run "${CMAKE_CURRENT_LIST_DIR}/../tests/win32/wine-run.sh" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${velorin_wine_run}")
# List the tests when CTest runs rather than when they are built, so that building needs no Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
