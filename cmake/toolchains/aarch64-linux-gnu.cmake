# 64-bit ARM, little-endian; long double is IEEE binary128 there.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VEXLIN_TARGET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
