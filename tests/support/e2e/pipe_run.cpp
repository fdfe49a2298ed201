/*
 * Runs a program with its standard streams on pipes and collects what it writes and how it ends. A
 * forked child arranges its descriptors and executes the command, while the parent feeds the input
 * and drains both outputs in one poll loop, then waits for the end or kills the program. On top of
 * that, a run on plain pipes is repeated with the Windows and node builds where the environment
 * names them, and differences are reported as gtest failures. The snapshot helpers cut the
 * collected output into comparable lines.
 */
#include "support/e2e/pipe_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <sstream>
#include <stdexcept>

#include "support/e2e/terminal_view.h"
#include "terminal/snapshot.h"

namespace vexlin::test_support {

namespace {

// Yields whether the stream is worth polling again: true after data or an interrupted read, false
// at the end of the stream or on any other error.
bool readInto(int fd, std::string& text) {
  char bytes[65536];
  const ssize_t count = ::read(fd, bytes, sizeof bytes);
  if (count > 0) text.append(bytes, static_cast<std::size_t>(count));
  return count > 0 || (count < 0 && (errno == EINTR || errno == EAGAIN));
}

PipeRun runCommandWithPipes(const std::vector<std::string>& command,
                            const std::vector<std::string>& environment, std::string_view input,
                            const PipeStart& start) {
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // A program that stops reading early must give the parent's write an error, not end the test
  // process. Ignored signals stay ignored across exec, so the child sets its own choice below.
  std::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
  // Gone before the program starts, so that its very first write fails.
  if (start.outputReaderGone) ::close(out[0]);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (start.inputPath.empty()) {
      ::dup2(in[0], STDIN_FILENO);
    } else {
      ::dup2(::open(start.inputPath.c_str(), start.inputFlags), STDIN_FILENO);
    }
    if (start.outputPath.empty()) {
      ::dup2(out[1], STDOUT_FILENO);
    } else {
      ::dup2(::open(start.outputPath.c_str(), O_WRONLY), STDOUT_FILENO);
    }
    ::dup2(err[1], STDERR_FILENO);
    // This drops the child's copies of all pipe ends. If it kept the write end of its own input
    // pipe, it would never see the end of its input.
    for (int fd = 3; fd < 256; ++fd) ::close(fd);
    if (start.withoutInput) ::close(STDIN_FILENO);
    if (start.withoutOutput) ::close(STDOUT_FILENO);
    if (start.withoutErrors) ::close(STDERR_FILENO);
    std::signal(SIGPIPE, start.ignoreBrokenPipe ? SIG_IGN : SIG_DFL);
    for (const std::string& pair : environment) ::putenv(const_cast<char*>(pair.c_str()));
    // Set last, so that the limits don't hinder the descriptor work above. A limit that can't be
    // set ends the child with status 126, a failed exec with 127.
    setLimits(start.limits);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (!start.outputPath.empty()) ::close(out[0]);
  // The read end is already closed in both cases; -1 makes poll pass over it and keeps it from
  // being closed again after the loop.
  if (!start.outputPath.empty() || start.outputReaderGone) out[0] = -1;
  ::fcntl(in[1], F_SETFL, O_NONBLOCK);
  int inputFd = in[1];
  // Closing at once gives the program an immediate end of input.
  if (input.empty()) {
    ::close(inputFd);
    inputFd = -1;
  }
  PipeRun run;
  bool outputOpen = out[0] >= 0;
  bool errorsOpen = true;
  // Input and output must take turns here: writing all the input first could block for ever
  // against a program that is itself blocked on a full output pipe. Unwritten input does not keep
  // the loop going once both outputs have ended.
  while (outputOpen || errorsOpen) {
    pollfd watched[3] = {{out[0], outputOpen ? short(POLLIN) : short(0), 0},
                         {err[0], errorsOpen ? short(POLLIN) : short(0), 0},
                         {inputFd, POLLOUT, 0}};
    if (::poll(watched, 3, 10000) <= 0) break;  // ten quiet seconds: a hang
    if (watched[0].revents) outputOpen = readInto(out[0], run.output);
    if (watched[1].revents) errorsOpen = readInto(err[0], run.errors);
    if (inputFd >= 0 && watched[2].revents) {
      // The pipe is non-blocking and may take only part of this. Of 100000 bytes, a first write
      // takes at most 65536, and the remaining 34464 or more wait for the next turn.
      const ssize_t written =
          ::write(inputFd, input.data(), std::min<std::size_t>(input.size(), 65536));
      if (written > 0) input.remove_prefix(static_cast<std::size_t>(written));
      // An error such as EPIPE means nobody reads the input any more. The rest is dropped, and the
      // outputs are still read to their end.
      if (input.empty() || (written < 0 && errno != EAGAIN && errno != EINTR)) {
        ::close(inputFd);
        inputFd = -1;
      }
    }
  }
  if (inputFd >= 0) ::close(inputFd);
  if (out[0] >= 0) ::close(out[0]);
  ::close(err[0]);
  // The streams are closed; a program that has not ended within the
  // deadline is taken to hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // A program killed here is reported with the wait status of SIGKILL, so the caller sees the hang
  // as an abnormal end.
  while (::waitpid(pid, &run.status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &run.status, 0);
      break;
    }
    ::poll(nullptr, 0, 1);
  }
  return run;
}

// A launcher, the program it starts, and the program's arguments.
std::vector<std::string> launching(std::vector<std::string> command, const std::string& program,
                                   const std::vector<std::string>& arguments) {
  command.push_back(program);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

std::vector<std::string> windowsCommand(const std::vector<std::string>& arguments,
                                        const std::string& starter = {}) {
  std::vector<std::string> launcher{wineLauncher};
  launcher.insert(launcher.end(), wineLauncherArguments.begin(), wineLauncherArguments.end());
  // The starter goes between wine and the program, and so receives the program's path as its first
  // argument.
  if (!starter.empty()) launcher.push_back(starter);
  return launching(launcher, windowsBinary(), arguments);
}

std::vector<std::string> nodeCommand(const std::vector<std::string>& arguments) {
  return launching(nodeLauncher, nodeProgram(), arguments);
}

}  // namespace

// Runs the Windows program alone, with no comparison, so any of the stream changes in `start` can
// be used.
PipeRun runWindowsWithPipes(std::string_view input, const PipeStart& start,
                            const std::vector<std::string>& arguments) {
  return runCommandWithPipes(windowsCommand(arguments, start.windowsStarter), {}, input, start);
}

// The result is the POSIX program's in every case. Differences in the other builds are non-fatal
// expectations, so the caller goes on with its own checks after them.
PipeRun runWithPipes(const std::string& program, std::string_view input, const PipeStart& start,
                     const std::vector<std::string>& arguments) {
  std::vector<std::string> command{program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  // Streams that fail are compared by tests of their own: a signal that
  // ends the POSIX program has no like on Windows.
  const bool plainPipes = start.inputPath.empty() && start.outputPath.empty() &&
                          !start.withoutOutput && !start.withoutErrors && !start.outputReaderGone &&
                          !start.ignoreBrokenPipe;
  // The other builds of the program that the run names.
  std::vector<std::pair<const char*, std::vector<std::string>>> others;
  // Under wine a closed standard input is wine's working folder, which the
  // Windows program cannot read: its missing input is a test of its own.
  if (!windowsBinary().empty() && !start.withoutInput) {
    others.emplace_back("Windows", windowsCommand(arguments));
  }
  if (!nodeProgram().empty()) others.emplace_back("node", nodeCommand(arguments));
  // Without a comparison the program keeps the test's own locale; LC_ALL is set only for the
  // compared run below.
  if (others.empty() || !plainPipes || start.posixOnly) {
    return runCommandWithPipes(command, {}, input, start);
  }
  // The other builds write UTF-8 whatever their environment: the POSIX one
  // is compared in a UTF-8 locale.
  const PipeRun run = runCommandWithPipes(command, {"LC_ALL=C.UTF-8"}, input, start);
  for (const auto& [name, otherCommand] : others) {
    const PipeRun otherRun = runCommandWithPipes(otherCommand, {}, input, start);
    EXPECT_TRUE(otherRun.output == run.output)
        << "the " << name << " program's output differs\n--- POSIX:\n"
        << run.output << "\n--- " << name << ":\n"
        << otherRun.output;
    EXPECT_EQ(otherRun.errors, run.errors) << name;
    // These are whole wait statuses, so an exit code of 1 appears as 256, and an end by signal
    // differs from any exit.
    EXPECT_EQ(otherRun.status, run.status) << name;
  }
  return run;
}

// Yields the text after the last separator, without the separator itself, or an empty string if
// there is none.
std::string lastSnapshot(const std::string& output) {
  const std::size_t start = output.rfind(SnapshotOutput::separator);
  if (start == std::string::npos) return {};
  return output.substr(start + SnapshotOutput::separator.size());
}

// Empty lines inside the text are kept, but a final line end adds none: "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> linesOf(const std::string& snapshot) {
  std::vector<std::string> lines;
  std::istringstream stream(snapshot);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

}  // namespace vexlin::test_support
