#include "console/console.h"

namespace vexlin {

Console::Console(KeySource& keys, Display& display) : keys_(keys), display_(display) {}
void Console::clearScreen() {}
void Console::setColours(int, int) {}
void Console::placeCursor(int, int) {}
void Console::hideKeyLine() {}
void Console::writeText(const Text&) {}
void Console::endLine() {}
void Console::moveToColumn(int) {}
Text Console::readEntry(const std::optional<Text>&) { return keys_.nextKey().kind == Key::Kind::endOfInput ? throw InputEnded{} : Text(); }
void Console::writeNumber(long double, int) {}
void Console::show() { display_.show(screen_, false); }
Text repeatCharacter(int, const Text&) { return {}; }
bool textsEqual(const Text& a, const Text& b) { return a == b; }

}  // namespace vexlin
