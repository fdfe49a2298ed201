/*
 * Runs a program in a pseudo-terminal and lets a test type to it, read it, signal it and wait for
 * its end. The constructor opens the terminal, types any early keys and forks; the child sets up
 * its descriptors, signals and limits before it executes the program. The parent holds the master
 * end, whose output piles up in one growing string that the waiting and reading methods share.
 * Sending and waiting also read that output, so that a full terminal does not block the program,
 * until blockOutput turns this off.
 */
#include "support/pty/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace vexlin::test_support {

namespace {

// The program in a process group of its own, in the terminal's foreground,
// watched from here as a shell watches a job.
void becomeShellOfJob(int terminal) {
  // The child returns to startChild and executes the program. The parent never returns: it stays
  // as the watcher, and its pid is the one the session knows.
  const pid_t job = ::fork();
  if (job == 0) {
    // In the foreground before the program starts, as a shell puts its jobs.
    std::signal(SIGTTOU, SIG_IGN);
    ::setpgid(0, 0);
    ::tcsetpgrp(terminal, ::getpid());
    // SIGTTOU is ignored just for tcsetpgrp, which would otherwise stop a process that is still in
    // the background. Left ignored, it would stay so in the program after exec.
    std::signal(SIGTTOU, SIG_DFL);
    return;
  }
  for (;;) {
    int status = 0;
    if (::waitpid(job, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      ::_exit(127);
    }
    // The watcher stops itself too, so that waitStatus can see the stop. Once something continues
    // the watcher, raise returns and the job is continued in turn.
    if (WIFSTOPPED(status)) {
      ::raise(SIGSTOP);
      ::kill(job, SIGCONT);
    } else if (WIFSIGNALED(status)) {
      // Dying of the same signal passes the job's end on unchanged; the exit with 128 plus the
      // number serves if the signal does not end the watcher.
      std::signal(WTERMSIG(status), SIG_DFL);
      ::raise(WTERMSIG(status));
      ::_exit(128 + WTERMSIG(status));
    } else {
      ::_exit(WEXITSTATUS(status));
    }
  }
}

// Runs in the forked child and never returns. The new session comes first, because only a session
// leader without a terminal can take the slave as its controlling one.
[[noreturn]] void startChild(const std::string& program, const PtySession::Options& options,
                             int slave, int inputRead, int errorWrite) {
  ::setsid();
  ::ioctl(slave, TIOCSCTTY, 0);
  ::dup2(inputRead >= 0 ? inputRead : slave, STDIN_FILENO);
  ::dup2(slave, STDOUT_FILENO);
  ::dup2(errorWrite >= 0 ? errorWrite : slave, STDERR_FILENO);
  // The child's copies of the master and of the pipe ends go here. A kept master would stop hangUp
  // from hanging up the terminal, and a kept write end would hide the end of the input.
  for (int fd = 3; fd < 256; ++fd) ::close(fd);
  if (!options.outputPath.empty()) {
    const int output = ::open(options.outputPath.c_str(), O_WRONLY);
    ::dup2(output, STDOUT_FILENO);
    ::close(output);
  }
  if (options.withoutOutput) ::close(STDOUT_FILENO);
  for (const std::string& name : options.unsetEnvironment) ::unsetenv(name.c_str());
  for (const std::string& pair : options.environment) ::putenv(const_cast<char*>(pair.c_str()));
  // Ignored signals survive exec, and the constructor ignores SIGPIPE, so everything is reset
  // before the chosen ones are ignored.
  for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
  for (const int signal : options.ignoredSignals) std::signal(signal, SIG_IGN);
  // Crash signals are part of the tests: no core files.
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  if (options.openFileLimit > 0) {
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = static_cast<rlim_t>(options.openFileLimit);
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
  setLimits(options.limits);
  sigset_t blocked;
  sigemptyset(&blocked);
  // Pending signals are blocked before they are raised. They then wait instead of acting, and both
  // the mask and the waiting signals carry over into the executed program.
  for (const int signal : options.blockedSignals) sigaddset(&blocked, signal);
  for (const int signal : options.pendingSignals) sigaddset(&blocked, signal);
  ::sigprocmask(SIG_SETMASK, &blocked, nullptr);
  for (const int signal : options.pendingSignals) ::raise(signal);
  // The job is put in the foreground through standard output, which must therefore still be the
  // terminal.
  if (options.asJob) becomeShellOfJob(STDOUT_FILENO);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : options.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

}  // namespace

// To be called only in a forked child, as a failure ends the process. Without a hard limit given,
// the present one stays, and a soft limit above it fails.
void setLimits(const std::vector<ResourceLimit>& limits) {
  for (const ResourceLimit& limit : limits) {
    rlimit value{};
    ::getrlimit(limit.resource, &value);
    value.rlim_cur = limit.soft;
    if (limit.hard) value.rlim_max = *limit.hard;
    // In the child before its exec: a limit not set would let a test pass
    // on a run it never made.
    if (::setrlimit(limit.resource, &value) != 0) ::_exit(126);
  }
}

PtySession::PtySession(const std::string& program, const Options& options) {
  // A program that ends early closes its input; the test goes on.
  std::signal(SIGPIPE, SIG_IGN);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  // The slave end stays open here as long as the session lives, so the terminal's modes can still
  // be read after the program has ended.
  if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  ::tcgetattr(slave_, &initialModes_);
  // Typed before the fork, so that the keys are already waiting when the program first reads. The
  // initial modes are recorded by then.
  if (!options.typeahead.empty()) typeAhead(options.typeahead);
  int input[2] = {-1, -1};
  int errors[2] = {-1, -1};
  if (options.inputFromPipe && ::pipe(input) != 0) throw std::runtime_error("pipe failed");
  if (options.errorsToPipe && ::pipe(errors) != 0) throw std::runtime_error("pipe failed");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) startChild(program, options, slave_, input[0], errors[1]);
  // The parent gives up the child's ends; a write end of the error pipe kept here would hide that
  // the program has closed its own.
  if (input[0] >= 0) ::close(input[0]);
  if (errors[1] >= 0) ::close(errors[1]);
  inputPipe_ = input[1];
  if (inputPipe_ >= 0) ::fcntl(inputPipe_, F_SETFL, ::fcntl(inputPipe_, F_GETFL) | O_NONBLOCK);
  errorPipe_ = errors[0];
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

// The line discipline has taken the keys once it has echoed them.
void PtySession::typeAhead(std::string_view keys) {
  if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    throw std::runtime_error("typeahead refused");
  }
  pollfd echoed{master_, POLLIN, 0};
  if (::poll(&echoed, 1, 5000) != 1) throw std::runtime_error("typeahead not echoed");
  char echo[256];
  // Takes up to 256 bytes of echo away, so that they don't show up in the program's output.
  [[maybe_unused]] const ssize_t count = ::read(master_, echo, sizeof echo);
}

PtySession::~PtySession() {
  // A reaped pid may already belong to another process, so only a program not yet waited for is
  // killed.
  if (!reaped_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  for (const int fd : {master_, slave_, inputPipe_, errorPipe_}) {
    if (fd >= 0) ::close(fd);
  }
}

// While the input is full, the program's output is read, so that a program
// blocked on its own output never stops the test.
void PtySession::send(std::string_view bytes) {
  // Bytes go to the input pipe while there is one, otherwise to the terminal as typed keys.
  const int fd = inputPipe_ >= 0 ? inputPipe_ : master_;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      if (ended()) return;  // nothing will read the rest
      pollfd ready[2] = {{fd, POLLOUT, 0}, {master_, POLLIN, 0}};
      // After blockOutput nothing may be read, or the blocked output would move again; this then
      // waits only for room.
      if (!draining_) {
        if (::poll(ready, 1, 5000) == 0) return;  // a program that reads no more
        continue;
      }
      ::poll(ready, 2, 100);
      if (ready[1].revents & POLLIN) readSome(Clock::now());
    } else if (!(written < 0 && errno == EINTR)) {
      return;
    }
  }
}

// Left to waitStatus to reap.
bool PtySession::ended() const {
  if (reaped_) return true;
  siginfo_t info{};
  // waitid also returns 0 when nothing has ended, leaving si_pid at 0, hence the second test.
  // WNOWAIT leaves the status to be collected later.
  return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid_;
}

void PtySession::closeInput() {
  if (inputPipe_ >= 0) ::close(inputPipe_);
  inputPipe_ = -1;
}

void PtySession::hangUp() {
  ::close(master_);
  // The -1 makes later reads return at once and the destructor skip the closed descriptor.
  master_ = -1;
}

void PtySession::writeToTerminal(std::string_view bytes) const {
  [[maybe_unused]] const ssize_t written = ::write(slave_, bytes.data(), bytes.size());
}

// Yields true only if bytes were added to output_. A deadline already past still takes what has
// arrived.
bool PtySession::readSome(Clock::time_point deadline) {
  if (master_ < 0) return false;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  pollfd ready{master_, POLLIN, 0};
  // The wait is held at 0 or more because poll takes a negative time as no limit.
  if (::poll(&ready, 1, static_cast<int>(std::max<long>(0, left.count()))) <= 0) return false;
  char bytes[65536];
  const ssize_t count = ::read(master_, bytes, sizeof bytes);
  if (count <= 0) {
    // Nothing more will come (EIO once no slave is open): wait out the time.
    if (count < 0 && errno != EAGAIN && errno != EINTR) {
      // Returning at once would make readUntil and readFor spin until their deadline.
      std::this_thread::sleep_until(deadline);
    }
    return false;
  }
  output_.append(bytes, static_cast<std::size_t>(count));
  return true;
}

bool PtySession::readUntil(const std::function<bool(const std::string& all)>& done,
                           std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // The condition is tested before the clock, so one that holds already succeeds with no time
  // given, and the last bytes read are still judged.
  while (!done(output_)) {
    if (Clock::now() >= deadline) return false;
    readSome(deadline);
  }
  return true;
}

// What has arrived is read even when no time is given.
void PtySession::readFor(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // Arriving bytes keep this going past the deadline; it ends at the first empty read after it.
  while (readSome(deadline) || Clock::now() < deadline) {
  }
}

std::string PtySession::takeOutput() {
  // output_ is never shortened, so readUntil still sees everything: with 100 bytes and taken_ at
  // 60, this yields the last 40.
  std::string fresh = output_.substr(taken_);
  taken_ = output_.size();
  return fresh;
}

std::string PtySession::errors() {
  std::string text;
  if (errorPipe_ < 0) return text;
  char bytes[4096];
  for (;;) {
    pollfd ready{errorPipe_, POLLIN, 0};
    // The error pipe is a blocking one, so it is read only when poll says there is something. Each
    // call yields what came since the one before.
    if (::poll(&ready, 1, 0) <= 0) return text;
    const ssize_t count = ::read(errorPipe_, bytes, sizeof bytes);
    if (count <= 0) return text;
    text.append(bytes, static_cast<std::size_t>(count));
  }
}

// Fills the terminal with echoes that nobody reads. It counts as blocked once no write has been
// accepted for half a second; false means that did not happen within 30 seconds.
bool PtySession::blockOutput() {
  draining_ = false;
  // While the terminal edits lines, each DEL erases the x before it, so the line stays short as
  // the echo grows: 4096 bytes written echo as 8192.
  const std::string keys = [] {
    std::string pairs;
    for (int i = 0; i < 2048; ++i) pairs += "x\x7f";  // each pair echoes 4 bytes
    return pairs;
  }();
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  auto lastTaken = Clock::now();
  while (Clock::now() < deadline) {
    const ssize_t written = ::write(master_, keys.data(), keys.size());
    if (written > 0) {
      lastTaken = Clock::now();
    } else if (Clock::now() - lastTaken > std::chrono::milliseconds(500)) {
      return true;
    } else {
      pollfd room{master_, POLLOUT, 0};
      ::poll(&room, 1, 50);
    }
  }
  return false;
}

bool PtySession::outputStalls() {
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  // No real count is -1, so the first pass always starts the clock. A steady count of 0 is no
  // stall, as the program may not have written yet.
  int unread = -1;
  auto lastGrown = Clock::now();
  while (Clock::now() < deadline) {
    int now = 0;
    ::ioctl(master_, FIONREAD, &now);
    if (now != unread) {
      unread = now;
      lastGrown = Clock::now();
    } else if (unread > 0 && Clock::now() - lastGrown > std::chrono::milliseconds(500)) {
      return true;
    }
    ::poll(nullptr, 0, 10);
  }
  return false;
}

void PtySession::discardInput() const { ::tcflush(slave_, TCIFLUSH); }

void PtySession::resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // The kernel sends SIGWINCH to the terminal's foreground process group.
  ::ioctl(master_, TIOCSWINSZ, &size);
}

termios PtySession::slaveModes() const {
  termios modes{};
  ::tcgetattr(slave_, &modes);
  return modes;
}

void PtySession::signal(int signal) const { ::kill(pid_, signal); }

void PtySession::signalForeground(int signal) const {
  const pid_t group = ::tcgetpgrp(master_);
  // A result of 0 or -1 must not get through: negated, it would signal the test's own group or
  // process 1. For a job this reaches the program's group, while signal() reaches the watcher.
  if (group > 0) ::kill(-group, signal);
}

// Yields the raw wait status, or nothing at the deadline. An end is reported once: a later call
// finds no child and waits out its time.
std::optional<int> PtySession::waitStatus(std::chrono::milliseconds timeout, bool stopped) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG | (stopped ? WUNTRACED : 0));
    if (done == pid_) {
      // A stopped program still exists, so the destructor must still kill and reap it.
      if (!WIFSTOPPED(status)) reaped_ = true;
      return status;
    }
    if (Clock::now() >= deadline) return std::nullopt;
    // Keep the terminal drained so the program never blocks on a full buffer.
    if (!draining_ || !readSome(std::min(deadline, Clock::now() + std::chrono::milliseconds(5)))) {
      // Keeps the loop from spinning when nothing was read. Reads last at most 5 ms, so an end is
      // noticed soon.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

// Compares field by field, leaving out the line discipline and the separate speed fields.
bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace vexlin::test_support
