#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexlin::testing {

struct PipeRun {
  std::string output;
  std::string errors;
  int status = -1;  // the wait status
};

// Runs the program with its standard streams on pipes: `input` is written
// and the input closed, while everything it writes is read until it ends.
// With `startWithoutInput` the program starts with standard input closed.
PipeRun runWithPipes(const std::string& program, std::string_view input,
                     bool startWithoutInput = false,
                     const std::vector<std::string>& arguments = {});

// The last snapshot in a snapshot stream.
std::string lastSnapshot(const std::string& output);
// A snapshot's lines, without their line ends.
std::vector<std::string> linesOf(const std::string& snapshot);

}  // namespace vexlin::testing
