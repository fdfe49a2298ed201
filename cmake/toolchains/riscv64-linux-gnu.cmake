# 64-bit RISC-V, little-endian; long double is IEEE binary128 there.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(VEXLIN_TARGET riscv64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
