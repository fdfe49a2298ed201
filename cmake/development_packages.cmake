# What the tests, the benchmarks and the fuzzers need beyond the program.
# Everything missing is named at once, as the Debian packages that hold it,
# together with the way to build the program without them.

set(missingPackages "")
if(BUILD_TESTING OR VEXLIN_FUZZ)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(VTERM QUIET IMPORTED_TARGET vterm)
  else()
    list(APPEND missingPackages pkg-config)
  endif()
  if(NOT VTERM_FOUND)
    list(APPEND missingPackages libvterm-dev)
  endif()
endif()
if(BUILD_TESTING)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    list(APPEND missingPackages libgtest-dev)
  endif()
endif()
if(VEXLIN_BENCH)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    list(APPEND missingPackages libbenchmark-dev)
  endif()
  find_package(Curses QUIET)
  if(NOT CURSES_FOUND)
    list(APPEND missingPackages libncurses-dev)
  endif()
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
