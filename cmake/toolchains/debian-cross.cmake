# Debian's cross compiler for VEXLIN_TARGET (a GNU triplet), its libraries
# under /usr/<triplet>, and qemu-user to run what it builds.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${VEXLIN_TARGET}-g++)
set(CMAKE_C_COMPILER ${VEXLIN_TARGET}-gcc)
set(CMAKE_FIND_ROOT_PATH /usr/${VEXLIN_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Cached, so that scripts/cross-check runs the program as ctest does. A
# toolchain may name another way in VEXLIN_EMULATOR.
if(NOT VEXLIN_EMULATOR)
  set(VEXLIN_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR} -L /usr/${VEXLIN_TARGET})
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${VEXLIN_EMULATOR}
  CACHE STRING "How the programs built here run on this machine")
