// The least a terminal program can do to show the screens of a run: raw
// mode, the first screen, then at each byte read the next screen written
// whole, from a file of screens already turned into bytes (VEXLIN_REPLAY:
// each a length of 4 bytes in the machine's order, then the bytes). Ends
// when the terminal goes.
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> screensIn(const char* path) {
  std::vector<std::string> screens;
  std::ifstream file(path, std::ios::binary);
  std::uint32_t length = 0;
  while (file.read(reinterpret_cast<char*>(&length), sizeof length)) {
    std::string bytes(length, '\0');
    if (!file.read(bytes.data(), length)) break;
    screens.push_back(std::move(bytes));
  }
  return screens;
}

bool writeAll(const std::string& bytes) {
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t count = ::write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace

int main() {
  const char* path = std::getenv("VEXLIN_REPLAY");
  if (path == nullptr) return 1;
  const std::vector<std::string> screens = screensIn(path);
  termios original{};
  ::tcgetattr(STDIN_FILENO, &original);
  termios raw = original;
  raw.c_iflag &= ~(ICRNL | IXON);
  raw.c_lflag &= ~(ICANON | ECHO | IEXTEN);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  std::size_t next = 0;
  if (!screens.empty() && writeAll(screens[next++])) {
    char bytes[4096];
    for (ssize_t count; (count = ::read(STDIN_FILENO, bytes, sizeof bytes)) > 0;) {
      for (ssize_t at = 0; at < count && next < screens.size(); ++at) {
        if (!writeAll(screens[next++])) break;
      }
    }
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &original);
  return 0;
}
