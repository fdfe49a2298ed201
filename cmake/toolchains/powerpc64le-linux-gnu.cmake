# 64-bit POWER, little-endian; long double is IBM's double-double there.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(VEXLIN_TARGET powerpc64le-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
