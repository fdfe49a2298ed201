#include "web/page_front_end.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "shell/run_program.h"
#include "terminal/code_page.h"
#include "terminal/terminal_style.h"
#include "terminal/snapshot.h"
#include "web/page_cells.h"

// The script's side: the page object that the script gives the module as
// Module.page (src/web/page.js).
EM_JS(void, pageStart, (const char32_t* glyphs, const std::uint32_t* palette), {
  Module.page.start(HEAPU32.slice(glyphs >> 2, (glyphs >> 2) + 256),
                    HEAPU32.slice(palette >> 2, (palette >> 2) + 16));
});
EM_JS(void, pageShow,
      (const std::uint8_t* cells, int cursorRow, int cursorColumn, int cursorVisible,
       int entryBegins, const char* text, int textLength),
      {
        Module.page.show(HEAPU8.subarray(cells, cells + 4000), cursorRow, cursorColumn,
                         cursorVisible != 0, entryBegins != 0, UTF8ToString(text, textLength));
      });
EM_JS(void, pageEndRun, (int cursorRow, int cursorColumn),
      { Module.page.endRun(cursorRow, cursorColumn); });
EM_ASYNC_JS(void, pageKeys, (), { await Module.page.keys(); });

namespace vexlin {

namespace {

PageFrontEnd* frontEnd = nullptr;

// Each screen to the script, with its text as the pipe's snapshot has it.
class PageOutput final : public ScreenOutput {
 public:
  void show(const Screen& screen, bool cursorVisible) override {
    const PageCells cells = pageCells(screen);
    text_.clear();
    appendSnapshotText(text_, screen, true);
    pageShow(cells.data(), screen.cursorRow, screen.cursorColumn, cursorVisible, entryBegins_,
             text_.data(), static_cast<int>(text_.size()));
    entryBegins_ = false;
    cursor_ = CursorPlace{screen.cursorRow, screen.cursorColumn};
  }
  void entryBegins() override { entryBegins_ = true; }
  // The page draws its canvas again by itself whenever it must.
  void redraw() override {}
  std::optional<CursorPlace> shownCursor() const override { return cursor_; }

 private:
  bool entryBegins_ = false;
  std::optional<CursorPlace> cursor_;
  // Kept from screen to screen, so that a snapshot's text is not allocated anew.
  std::string text_;
};

}  // namespace

PageFrontEnd::PageFrontEnd() : FrontEnd(std::make_unique<PageOutput>()) {
  frontEnd = this;
  static_assert(sizeof(char32_t) == sizeof(std::uint32_t));
  pageStart(codePageGlyphs.data(), textColourRgb.data());
}

PageFrontEnd::~PageFrontEnd() { frontEnd = nullptr; }

void PageFrontEnd::waitForKeys() { pageKeys(); }

void PageFrontEnd::putBack(std::optional<CursorPlace> keptCursor) {
  const CursorPlace cursor = keptCursor.value_or(CursorPlace{});
  pageEndRun(cursor.row, cursor.column);
}

bool PageFrontEnd::takeKeyEvent(const BrowserKeyEvent& event) {
  const std::optional<Key> key = keyForBrowserEvent(event);
  if (key) keys().add({*key});
  return key.has_value();
}

void PageFrontEnd::takeTextInput(std::string_view inputType, std::string_view text) {
  keys().add(keysForTextInput(inputType, text));
}

char* PageFrontEnd::transferBuffer(std::size_t size) {
  transfer_.resize(size);
  return transfer_.data();
}

// In a page the keyboard and the canvas stand for the standard streams,
// and there is no command line.
int runOnStandardStreams(std::span<const char* const>) {
  return runToTheEnd([] { return std::make_unique<PageFrontEnd>(); }, runProgram);
}

}  // namespace vexlin

// The script's calls, while the run waits for keys. The text of an event is
// in the transfer buffer: the key's name, or the input type followed by the
// inserted text.
namespace {

enum Modifier { ctrl = 1, alt = 2, meta = 4, shift = 8, altGraph = 16, composing = 32 };

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* vexlinTransferBuffer(int size) {
  return vexlin::frontEnd->transferBuffer(static_cast<std::size_t>(size));
}

EMSCRIPTEN_KEEPALIVE int vexlinKeyDown(int modifiers) {
  const vexlin::BrowserKeyEvent event{vexlin::frontEnd->transferred(), (modifiers & ctrl) != 0,
                                      (modifiers & alt) != 0,          (modifiers & meta) != 0,
                                      (modifiers & shift) != 0,        (modifiers & altGraph) != 0,
                                      (modifiers & composing) != 0};
  return vexlin::frontEnd->takeKeyEvent(event) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void vexlinTextInput(int typeLength) {
  const std::string_view transferred = vexlin::frontEnd->transferred();
  const auto split = static_cast<std::size_t>(typeLength);
  vexlin::frontEnd->takeTextInput(transferred.substr(0, split), transferred.substr(split));
}
}
