# What the tests, the benchmarks and the fuzzers need beyond the program.
# Everything missing is named at once, as the Debian packages that hold it,
# together with the way to build the program without them.

set(missingPackages "")
macro(noteMissing found debianPackage)
  if(NOT ${found})
    list(APPEND missingPackages ${debianPackage})
  endif()
endmacro()

# A cross build takes GoogleTest from its sources and leaves out what needs
# libvterm (tests/CMakeLists.txt).
if((BUILD_TESTING OR VEXLIN_FUZZ) AND NOT CMAKE_CROSSCOMPILING)
  find_package(PkgConfig QUIET)
  noteMissing(PKG_CONFIG_FOUND pkg-config)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(VTERM QUIET IMPORTED_TARGET vterm)
  endif()
  noteMissing(VTERM_FOUND libvterm-dev)
endif()
if(BUILD_TESTING AND NOT CMAKE_CROSSCOMPILING)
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
