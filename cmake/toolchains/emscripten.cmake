# The web build with Debian's emscripten: the page (vexlin.html) and the node
# program (vexlin.js). The core throws its failures as exceptions, which
# emscripten compiles only when asked, at compile and link alike. Debian's
# emscripten runs parts of itself under node with its modules from
# /usr/share/nodejs, which a node from elsewhere does not look in.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_CXX_FLAGS_INIT -fexceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT -fexceptions)
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
