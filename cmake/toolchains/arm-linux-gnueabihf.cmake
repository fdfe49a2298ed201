# 32-bit ARM (ARMv7, hard float), little-endian; long double is IEEE binary64 there.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(VEXLIN_TARGET arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
