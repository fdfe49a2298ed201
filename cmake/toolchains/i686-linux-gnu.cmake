# 32-bit x86; long double is the x87 80-bit format there.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VEXLIN_TARGET i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
# qemu-user names the machine i386.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L /usr/${VEXLIN_TARGET})
