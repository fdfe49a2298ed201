# 32-bit x86; long double is the x87 80-bit format there too.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VEXLIN_TARGET i686-linux-gnu)
# An x86-64 processor runs 32-bit x86 programs itself, its x87 unit
# included, given the target's loader and libraries; qemu-i386 works the
# x87 unit out in software, a hundred times slower. It serves where the
# kernel runs no 32-bit programs.
set(loader /usr/${VEXLIN_TARGET}/lib/ld-linux.so.2)
execute_process(COMMAND ${loader} --version RESULT_VARIABLE loaderStatus OUTPUT_QUIET ERROR_QUIET)
if(loaderStatus EQUAL 0)
  set(VEXLIN_EMULATOR ${loader} --library-path /usr/${VEXLIN_TARGET}/lib)
else()
  set(VEXLIN_EMULATOR qemu-i386 -L /usr/${VEXLIN_TARGET})
endif()
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
