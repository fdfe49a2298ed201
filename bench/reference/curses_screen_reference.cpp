// The title screen drawn with ncurses, yellow on blue, for comparing the
// bytes a full screen takes. Echoes typed keys until the terminal goes.
#include <curses.h>

#include <string>

int main() {
  initscr();
  raw();
  noecho();
  start_color();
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
  endwin();
  return 0;
}
