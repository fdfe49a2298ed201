// Screens drawn with ncurses in the usual way (erase, write the texts,
// refresh), for comparing the bytes a terminal gets.
//
// With VEXLIN_SCREENS naming a file of screens (see screen_file.h), it
// draws the first, then the next one at each key, and after each refresh
// writes one byte to standard error, so a caller knows the bytes of that
// screen have been written. Without it, it draws the title screen and
// echoes typed keys. Either way it ends when the terminal goes.
#include <curses.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "../screen_file.h"

namespace {

// The ANSI colour of a text palette colour, which counts blue as 1 and red
// as 4; on a terminal of eight colours the bright ones are the dark ones in bold.
constexpr short ansiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

chtype attributesOf(int foreground, int background, bool blink) {
  const bool brightColours = COLORS >= 16;
  const int pair = 1 + foreground + 16 * background;
  init_pair(
      static_cast<short>(pair),
      static_cast<short>(ansiColour[foreground & 7] + (brightColours && foreground >= 8 ? 8 : 0)),
      ansiColour[background & 7]);
  chtype attributes = COLOR_PAIR(pair);
  if (!brightColours && foreground >= 8) attributes |= A_BOLD;
  if (blink) attributes |= A_BLINK;
  return attributes;
}

void drawScreen(const vexlin::bench::ScreenRecord& screen) {
  const vexlin::bench::CellRecord& corner = screen.cells[0];
  bkgdset(' ' | attributesOf(corner.foreground, corner.background, false));
  erase();
  for (int row = 0; row < vexlin::bench::screenRecordRows; ++row) {
    for (int column = 0; column < vexlin::bench::screenRecordColumns; ++column) {
      const vexlin::bench::CellRecord& cell =
          screen.cells[row * vexlin::bench::screenRecordColumns + column];
      const bool asBackground = cell.code == ' ' && cell.foreground == corner.foreground &&
                                cell.background == corner.background && !cell.blink;
      if (asBackground) continue;
      attrset(attributesOf(cell.foreground, cell.background, cell.blink));
      mvaddch(row, column, cell.code < 128 && cell.code >= 32 ? cell.code : '?');
    }
  }
  curs_set(screen.cursorVisible ? 1 : 0);
  move(screen.cursorRow - 1, screen.cursorColumn - 1);
  refresh();
}

void playScreens(const char* path) {
  std::ifstream file(path, std::ios::binary);
  vexlin::bench::ScreenRecord screen;
  while (vexlin::bench::readScreen(file, screen)) {
    drawScreen(screen);
    if (::write(STDERR_FILENO, ".", 1) != 1) return;
    if (getch() == ERR) return;
  }
  while (getch() != ERR) {
  }
}

void drawTitleAndEcho() {
  init_pair(1, COLORS >= 16 ? 11 : COLOR_YELLOW, COLOR_BLUE);
  bkgd(COLOR_PAIR(1));
  attron(COLOR_PAIR(1) | (COLORS >= 16 ? 0 : A_BOLD));
  erase();
  mvaddstr(0, 32, "Vexlin V 1.0");
  mvaddstr(1, 24, "Laser Beam Expander Calculator");
  mvaddstr(8, 0, std::string(78, '*').c_str());
  mvaddstr(23, 0, "Press <ENTER> to start? ");
  refresh();
  for (int key = getch(); key != ERR; key = getch()) {
    addch(static_cast<chtype>(key));
    refresh();
  }
}

}  // namespace

int main() {
  initscr();
  raw();
  noecho();
  start_color();
  if (const char* path = std::getenv("VEXLIN_SCREENS")) {
    playScreens(path);
  } else {
    drawTitleAndEcho();
  }
  endwin();
  return 0;
}
