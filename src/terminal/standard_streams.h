#pragma once

namespace vexlin {

// Opens /dev/null on any of standard input, output and error that the
// program was started without. Otherwise the first descriptor the program
// opens itself would take that number and be read or written in its place.
void openMissingStandardStreams();

}  // namespace vexlin
