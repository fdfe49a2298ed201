#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/pty/pty_session.h"

namespace vexlin::test_support {

struct PipeRun {
  std::string output;
  std::string errors;
  int status = -1;  // the wait status
};

// How the program's standard streams differ from plain pipes.
struct PipeStart {
  // Standard input closed.
  bool withoutInput = false;
  // Standard input on this file or directory, opened with these flags,
  // instead of a pipe.
  std::string inputPath;
  int inputFlags = 0;
  // Standard output on this file (such as /dev/full) instead of a pipe.
  std::string outputPath;
  // Standard output, or standard error, closed.
  bool withoutOutput = false;
  bool withoutErrors = false;
  // The output pipe has no reader any more.
  bool outputReaderGone = false;
  // SIGPIPE ignored, so that a write to a pipe without a reader fails instead.
  bool ignoreBrokenPipe = false;
  // The POSIX program alone, even where other builds are compared.
  bool posixOnly = false;
  // For runWindowsWithPipes: a helper of the Windows build's tests that
  // starts the program, given its path first (such as one that gives it no
  // standard input).
  std::string windowsStarter;
  std::vector<ResourceLimit> limits;
};

// Runs the program with its standard streams on pipes: `input` is written
// and the input closed, while everything it writes is read until it ends.
PipeRun runWithPipes(const std::string& program, std::string_view input,
                     const PipeStart& start = {}, const std::vector<std::string>& arguments = {});

// The Windows program (see windowsBinary) run under wine with its standard
// streams on pipes, as runWithPipes runs the POSIX one.
PipeRun runWindowsWithPipes(std::string_view input, const PipeStart& start = {},
                            const std::vector<std::string>& arguments = {});

// The last snapshot in a snapshot stream.
std::string lastSnapshot(const std::string& output);
// A snapshot's lines, without their line ends.
std::vector<std::string> linesOf(const std::string& snapshot);

}  // namespace vexlin::test_support
