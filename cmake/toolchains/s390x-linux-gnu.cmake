# IBM Z, big-endian; long double is IEEE binary128 there.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(VEXLIN_TARGET s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
