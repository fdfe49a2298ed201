#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "terminal/front_end.h"
#include "web/browser_keys.h"

namespace vexlin {

// The program's keyboard and display in a web page. The page's script
// hands over keydown events and the input of its text field, which
// browser_keys turns into keys; each screen goes to the script, which draws
// it on its canvas and puts its rows in the page as text. The wait for a key
// gives control back to the browser (through Asyncify) until keys come.
// Keys never end in a page: the run ends only by itself, and then the page
// keeps the last screen with the cursor shown and says so under it.
class PageFrontEnd final : public FrontEnd {
 public:
  // Gives the script the glyph of each code and the palette.
  PageFrontEnd();
  ~PageFrontEnd();
  PageFrontEnd(const PageFrontEnd&) = delete;
  PageFrontEnd& operator=(const PageFrontEnd&) = delete;

  // What the script hands over: whether the keydown was the program's,
  // which the browser must then not act on too.
  bool takeKeyEvent(const BrowserKeyEvent& event);
  void takeTextInput(std::string_view inputType, std::string_view text);
  // Where the script puts the text of an event, `size` bytes, and what it put there.
  char* transferBuffer(std::size_t size);
  std::string_view transferred() const { return transfer_; }

 private:
  void waitForKeys() override;
  void putBack(std::optional<CursorPlace> keptCursor) override;

  std::string transfer_;
};

}  // namespace vexlin
