# What the tests, the benchmarks and the fuzzers need beyond the program.
# Everything missing is named at once, as the Debian packages that hold it,
# together with the way to build the program without them.

# GoogleTest built from its sources, where Debian's libgtest does not fit:
# a build for another machine, or with another C++ library than libstdc++.
set(gtestSourceDefault "")
if(CMAKE_CROSSCOMPILING)
  set(gtestSourceDefault /usr/src/googletest)
endif()
set(VEXLIN_GTEST_SOURCE "${gtestSourceDefault}" CACHE PATH
  "Build GoogleTest from these sources (Debian's googletest), not link libgtest")

set(missingPackages "")
macro(noteMissing found debianPackage)
  if(NOT ${found})
    list(APPEND missingPackages ${debianPackage})
  endif()
endmacro()

# libvterm reads the renderer's bytes back; a cross build has none for its
# target and leaves out the tests and the support that need it.
if((BUILD_TESTING OR VEXLIN_FUZZ) AND NOT CMAKE_CROSSCOMPILING)
  find_package(PkgConfig QUIET)
  noteMissing(PKG_CONFIG_FOUND pkg-config)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(VTERM QUIET IMPORTED_TARGET vterm)
  endif()
  noteMissing(VTERM_FOUND libvterm-dev)
endif()
if(BUILD_TESTING AND VEXLIN_GTEST_SOURCE)
  if(NOT EXISTS ${VEXLIN_GTEST_SOURCE}/CMakeLists.txt)
    noteMissing(FALSE googletest)
  else()
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${VEXLIN_GTEST_SOURCE} googletest EXCLUDE_FROM_ALL)
    # Its warnings are not ours to fix.
    target_compile_options(gtest PRIVATE -w)
    target_compile_options(gtest_main PRIVATE -w)
  endif()
elseif(BUILD_TESTING)
  find_package(GTest QUIET)
  noteMissing(GTest_FOUND libgtest-dev)
endif()
if(VEXLIN_BENCH)
  find_package(benchmark QUIET)
  noteMissing(benchmark_FOUND libbenchmark-dev)
  find_package(Curses QUIET)
  noteMissing(CURSES_FOUND libncurses-dev)
endif()

if(missingPackages)
  list(JOIN missingPackages " " packageList)
  message(FATAL_ERROR
    "The tests, benchmarks or fuzzers asked for need Debian packages that are missing. "
    "Install them (make deps installs everything that make test needs):\n"
    "  sudo apt-get install ${packageList}\n"
    "or build the program alone, as make does:\n"
    "  cmake -S . -B build -DBUILD_TESTING=OFF && cmake --build build\n")
endif()
