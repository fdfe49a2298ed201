// The least a terminal program can do: raw mode, a ready mark, then every
// byte read is written straight back, until the terminal goes.
#include <termios.h>
#include <unistd.h>

int main() {
  termios original{};
  ::tcgetattr(STDIN_FILENO, &original);
  termios raw = original;
  raw.c_iflag &= ~(ICRNL | IXON);
  raw.c_lflag &= ~(ICANON | ECHO | IEXTEN);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  static constexpr char ready[] = "to start? ";
  if (::write(STDOUT_FILENO, ready, sizeof ready - 1) < 0) return 1;
  char byte = 0;
  while (::read(STDIN_FILENO, &byte, 1) == 1) {
    if (::write(STDOUT_FILENO, &byte, 1) != 1) break;
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &original);
  return 0;
}
