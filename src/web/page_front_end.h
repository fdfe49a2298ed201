#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "console/console.h"
#include "web/browser_keys.h"
#include "web/page_cells.h"

namespace vexlin {

// The program's keyboard and display in a web page. The page's script
// hands over keydown events and the input of its text field, which
// browser_keys turns into keys; each screen goes to the script, which draws
// it on its canvas and puts its rows in the page as text. The wait for a key
// gives control back to the browser (through Asyncify) until keys come.
// Keys never end in a page, and the run ends only by itself.
class PageFrontEnd final : public KeySource, public Display {
 public:
  // Gives the script the glyph of each code and the palette.
  PageFrontEnd();

  Key nextKey() override;
  void show(const Screen& screen, bool cursorVisible) override;
  void entryBegins() override { entryBegins_ = true; }
  // The last screen stays with the cursor shown; the page says that the
  // run has ended and how to start a new one.
  void endRun(int status);

  // What the script hands over: whether the keydown was the program's,
  // which the browser must then not act on too.
  bool takeKeyEvent(const BrowserKeyEvent& event);
  void takeTextInput(std::string_view inputType, std::string_view text);
  // Where the script puts the text of an event, `size` bytes, and what it put there.
  char* transferBuffer(std::size_t size);
  std::string_view transferred() const { return transfer_; }

 private:
  std::deque<Key> keys_;
  PageCells cells_{};
  bool entryBegins_ = false;
  std::string transfer_;
};

}  // namespace vexlin
