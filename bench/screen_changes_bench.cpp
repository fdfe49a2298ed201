// Bytes per screen change over the screens of a whole run (title,
// instructions, menu, both pages of the table, the beam diameter screen,
// the error screen, back to the menu), on two terminals: xterm-256color,
// which erases in the background colour (bce), and GNU screen, which does
// not. For each: what vexlin's renderer sends, counted on the wire (behind
// a pseudo-terminal's usual output processing, as a line feed goes out as
// CR LF), beside the floor for the same changes (screen_floor.h) and an
// ncurses program drawing the same screens with the usual erase(), write,
// refresh() in a pseudo-terminal, all in the same run. Per change, per
// kind of change and in total.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "pty_style.h"
#include "screen_file.h"
#include "screen_floor.h"
#include "support/core/recorded_run.h"
#include "support/pty/pty_session.h"
#include "terminal/renderer.h"

namespace {

using namespace vexlin;
using namespace std::chrono_literals;
using test_support::PtySession;
using test_support::Shown;

// Plays one scripted list of keys through the program, collects the screen shown after each, and
// counts the bytes three ways of drawing need to get from one screen to the next. The lists run in
// parallel: entry 0 is the title screen, and entry n is the screen after step n - 1, whose kind
// and label describe that change. For each terminal the same screens go to vexlin's renderer, to
// the floor and, through a temporary file, to the ncurses program. The tables are printed only
// once both terminals have been measured.
enum class Change { firstScreen, page, promptAdvance, echo, backspace, end };

struct Step {
  Change change;
  Key key;
  std::string what;
};

class Script {
 public:
  Script& type(std::string_view text) {
    for (const char c : text) {
      // One step for each character, as every key typed makes a screen of its own: type("100")
      // adds three.
      steps.push_back({Change::echo, Key{Key::Kind::character, static_cast<std::uint8_t>(c)},
                       std::string("echo ") + c});
    }
    return *this;
  }
  Script& backspace() {
    steps.push_back({Change::backspace, Key{Key::Kind::backspace}, "Backspace"});
    return *this;
  }
  Script& enter(Change change, std::string what) {
    steps.push_back({change, Key{Key::Kind::enter}, std::move(what)});
    return *this;
  }

  std::vector<Step> steps;
};

// The run has 52 keys. Its table goes from 100 to 2000 in steps of 100, which is 20 rows, and at
// 14 rows a page that fills one page and part of a second. The value typed as 6001 loses its last
// digit to Backspace and is entered as 600. An Enter with nothing typed keeps the value from
// before.
std::vector<Step> wholeRun() {
  Script run;
  run.enter(Change::page, "title -> instructions")
      .enter(Change::page, "instructions -> menu")
      .type("1")
      .enter(Change::page, "menu -> table prompts")
      .type("20")
      .enter(Change::promptAdvance, "f(a) -> f(b)")
      .type("100")
      .enter(Change::promptAdvance, "f(b) -> initial bfl")
      .type("100")
      .enter(Change::promptAdvance, "initial -> final bfl")
      .type("2000")
      .enter(Change::promptAdvance, "final -> increment")
      .type("100")
      .enter(Change::page, "prompts -> table page 1")
      .enter(Change::page, "table page 1 -> page 2")
      .enter(Change::page, "table page 2 -> menu")
      .type("2")
      .enter(Change::page, "menu -> beam prompts")
      .enter(Change::promptAdvance, "f(a) kept -> f(b)")
      .enter(Change::promptAdvance, "f(b) kept -> bfl")
      .type("6001")
      .backspace()
      .enter(Change::promptAdvance, "bfl -> separation, beam")
      .type("2")
      .enter(Change::promptAdvance, "beam -> distance")
      .type("440")
      .enter(Change::promptAdvance, "distance -> diameters")
      .enter(Change::page, "beam screen -> menu")
      .type("2")
      .enter(Change::page, "menu -> beam prompts")
      .type("0")
      .enter(Change::promptAdvance, "f(a) 0 -> f(b)")
      .enter(Change::promptAdvance, "f(b) kept -> bfl")
      .enter(Change::page, "bfl kept -> error screen")
      .enter(Change::page, "error screen -> menu")
      .type("3")
      .enter(Change::end, "choice 3, the end");
  return run.steps;
}

bench::ScreenRecord recordOf(const Shown& shown) {
  bench::ScreenRecord record;
  // The ncurses program looks up a cell at row * columns + column, so the index must number the
  // cells row by row, from the top left.
  for (std::size_t index = 0; index < record.cells.size(); ++index) {
    const Cell cell = shown.screen.cell(static_cast<int>(index));
    record.cells[index] = {cell.code, cell.colours.foreground, cell.colours.background,
                           cell.colours.blink};
  }
  // The record has no field for a pending cursor, so it is put in the last column of the last
  // scrolling row. Positions count from 1 here; the ncurses program takes 1 off before it moves.
  record.cursorRow = static_cast<std::uint8_t>(shown.screen.cursorPending ? lastScrollingRow
                                                                          : shown.screen.cursorRow);
  record.cursorColumn = static_cast<std::uint8_t>(
      shown.screen.cursorPending ? screenColumns : shown.screen.cursorColumn);
  record.cursorVisible = shown.cursorVisible;
  return record;
}

std::vector<std::size_t> vexlinBytes(const std::vector<Shown>& shown, const TerminalStyle& style) {
  // One renderer for the whole run, given the screens in order: it remembers what it drew last, so
  // each output is only the change from the screen before. A new one for each screen would measure
  // full redraws instead.
  Renderer renderer(style);
  std::vector<std::size_t> bytes;
  for (const Shown& each : shown) {
    const std::string out = renderer.render(each.screen, each.cursorVisible);
    // The terminal's output processing turns each line feed into two bytes, so it is counted once
    // more: 10 bytes with 2 line feeds among them count as 12.
    const auto lineFeeds = style.lineFeedStartsRow ? std::count(out.begin(), out.end(), '\n') : 0;
    bytes.push_back(out.size() + static_cast<std::size_t>(lineFeeds));
  }
  return bytes;
}

std::vector<std::size_t> floorBytes(const std::vector<Shown>& shown, const TerminalStyle& style) {
  // Kept across the screens for the same reason as the renderer: the figure is for a change, not
  // for a screen by itself.
  bench::ScreenFloor floor(style);
  std::vector<std::size_t> bytes;
  for (const Shown& each : shown) bytes.push_back(floor.change(each.screen, each.cursorVisible));
  return bytes;
}

// Reads until the output has been quiet for a while.
void drain(PtySession& session) {
  // Ends at the first 20 ms in which nothing was added. Output that keeps coming keeps the loop
  // going, as there is no limit on the whole wait.
  for (std::size_t before = session.output().size();; before = session.output().size()) {
    session.readFor(20ms);
    if (session.output().size() == before) return;
  }
}

std::vector<std::size_t> cursesBytes(const std::vector<Shown>& shown, const char* term) {
  char path[] = "/tmp/vexlin-screens-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return {};
  ::close(fd);
  {
    // The block closes the file, and so flushes it, before the ncurses program is started to read
    // it.
    std::ofstream file(path, std::ios::binary);
    for (const Shown& each : shown) bench::writeScreen(file, recordOf(each));
  }
  PtySession::Options options;
  options.environment.push_back(std::string("VEXLIN_SCREENS=") + path);
  options.environment.push_back(std::string("TERM=") + term);
  // The program writes a byte to standard error after each refresh; a pipe of its own keeps these
  // marks out of the bytes counted for the terminal.
  options.errorsToPipe = true;
  PtySession session(CURSES_REFERENCE, options);
  std::vector<std::size_t> bytes;
  std::size_t drawn = 0;
  for (std::size_t screen = 0; screen < shown.size(); ++screen) {
    // The first screen is drawn without a key. Which key is sent makes no difference, since the
    // program only checks that one came.
    if (screen > 0) session.send("n");
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Screen n is ready once n + 1 marks have come. The deadline keeps a program that has stopped
    // answering from holding up the benchmark for ever.
    while (drawn <= screen && std::chrono::steady_clock::now() < deadline) {
      session.readFor(1ms);
      drawn += session.errors().size();
    }
    // The mark comes by another way than the drawing, so some of the screen's bytes may still be
    // unread when it is seen. For the first screen the count also takes in what ncurses sends as
    // it starts.
    drain(session);
    bytes.push_back(session.takeOutput().size());
  }
  ::unlink(path);
  return bytes;
}

const char* kindName(Change change) {
  switch (change) {
    case Change::firstScreen:
      return "first screen";
    case Change::page:
      return "page changes";
    case Change::promptAdvance:
      return "prompt advances";
    case Change::echo:
      return "echoed keys";
    case Change::backspace:
      return "Backspaces";
    case Change::end:
      return "the end";
  }
  return "";
}

// A divisor of 0 gives 0, so the tables never show an infinity.
double ratio(std::size_t a, std::size_t b) {
  return b == 0 ? 0 : static_cast<double>(a) / static_cast<double>(b);
}

// The three lists are read with one index, so they must be equally long and in the order of the
// screens.
struct Figures {
  std::vector<std::size_t> vexlin;
  std::vector<std::size_t> floor;
  std::vector<std::size_t> curses;
};

struct Total {
  int changes = 0;
  std::size_t vexlin = 0;
  std::size_t floor = 0;
  std::size_t curses = 0;

  void add(const Figures& figures, std::size_t at) {
    ++changes;
    vexlin += figures.vexlin[at];
    floor += figures.floor[at];
    curses += figures.curses[at];
  }
};

void printTotal(const std::string& name, const Total& total) {
  std::printf("%-34s %7zu %7zu %7zu %6.3f %6.2f\n", name.c_str(), total.vexlin, total.floor,
              total.curses, ratio(total.vexlin, total.floor), ratio(total.vexlin, total.curses));
}

// Each name serves both as the TERM of the measurement and as a heading, and its position is that
// of its entry in the figures.
constexpr const char* terminals[] = {"xterm-256color", "screen"};

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::vector<Step> steps = wholeRun();
  std::vector<Key> keys;
  for (const Step& step : steps) keys.push_back(step.key);
  const std::vector<Shown> shown = test_support::screensShownFor(keys);
  // One screen more than keys, for the title shown before the first: 53 for 52. With any other
  // number the labels would stand beside the wrong changes.
  if (shown.size() != steps.size() + 1) {
    std::printf("the run showed %zu screens for %zu keys\n", shown.size(), steps.size());
    return 1;
  }
  std::vector<Figures> figures;
  for (const char* term : terminals) {
    // This sets TERM and the locale in this process's own environment and reads the capabilities
    // from there, so it is called anew for each terminal.
    const TerminalStyle style = bench::ptyStyleOf(term);
    figures.push_back(
        {vexlinBytes(shown, style), floorBytes(shown, style), cursesBytes(shown, term)});
    // The list is empty when the temporary file could not be made; the tables below would then
    // read past its end.
    if (figures.back().curses.size() != shown.size()) {
      std::printf("the ncurses reference did not draw every screen on %s\n", term);
      return 1;
    }
  }

  std::printf("%3s  %-28s", "", "");
  for (const char* term : terminals) std::printf(" | %-22s", term);
  std::printf("\n%3s  %-28s", "#", "change");
  for (std::size_t terminal = 0; terminal < figures.size(); ++terminal) {
    std::printf(" | %6s %6s %8s", "vexlin", "floor", "ncurses");
  }
  std::printf("\n");
  for (std::size_t at = 0; at < shown.size(); ++at) {
    // Step at - 1 led to screen at: row 3 is labelled by steps[2], "echo 1".
    const std::string what = at == 0 ? "title screen" : steps[at - 1].what;
    std::printf("%3zu  %-28s", at, what.c_str());
    for (const Figures& each : figures) {
      std::printf(" | %6zu %6zu %8zu", each.vexlin[at], each.floor[at], each.curses[at]);
    }
    std::printf("\n");
  }

  for (std::size_t terminal = 0; terminal < figures.size(); ++terminal) {
    const Figures& each = figures[terminal];
    std::printf("\n%-34s %7s %7s %7s %6s %6s\n", terminals[terminal], "vexlin", "floor", "ncurses",
                "/floor", "/ncurs");
    // Indexed by the value of Change, from firstScreen at 0 to end at 5. A new kind needs a larger
    // array, a longer loop below and a name in kindName().
    Total kinds[6];
    Total all;
    for (std::size_t at = 0; at < each.vexlin.size(); ++at) {
      const Change change = at == 0 ? Change::firstScreen : steps[at - 1].change;
      kinds[static_cast<int>(change)].add(each, at);
      all.add(each, at);
    }
    // The kinds share out all 53 screens: 1 first screen, 11 page changes, 11 prompt advances, 28
    // echoed keys, 1 Backspace and 1 end.
    for (int kind = 0; kind < 6; ++kind) {
      printTotal(std::string(kindName(static_cast<Change>(kind))) + " (" +
                     std::to_string(kinds[kind].changes) + ")",
                 kinds[kind]);
    }
    Total instructionsToMenu;
    // Screen 2 is the menu reached by the second Enter of the script. A step put in before it
    // would move this change to another index.
    instructionsToMenu.add(each, 2);
    printTotal("instructions -> menu", instructionsToMenu);
    printTotal("whole run (" + std::to_string(all.changes) + " screens)", all);
  }
  return 0;
}
