#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlin::test_support {

// A terminfo directory of a test's own, removed with it. Entries are
// compiled from their source with tic (extended capabilities kept), or
// written byte for byte, as a damaged one is.
class TerminfoDirectory {
 public:
  TerminfoDirectory();
  ~TerminfoDirectory();
  TerminfoDirectory(const TerminfoDirectory&) = delete;
  TerminfoDirectory& operator=(const TerminfoDirectory&) = delete;

  const std::string& path() const { return path_; }
  // The file of the entry `name`, under the name's first letter.
  std::string entryPath(std::string_view name) const;
  // Compiles `source` and yields the compiled bytes of its entry `name`.
  std::string compile(std::string_view name, std::string_view source) const;
  // Puts `bytes` in the place of the entry `name`.
  void write(std::string_view name, std::string_view bytes) const;
  // The entry `name` as infocmp writes it in a quick dump, hex: (1) or
  // b64: (2), over several lines.
  std::string quickDump(std::string_view name, int form) const;

 private:
  std::string path_;
};

// A terminal of the tests' own: it places its cursor, erases in the
// current colours, has 256 colours and column moves, and extended
// capabilities. With 32-bit numbers, its entry takes the 01036 format.
std::string testTerminalSource(std::string_view name, bool thirtyTwoBitNumbers = false);

std::string fileBytes(const std::string& path);

// A way a compiled entry can be damaged: its header or extended header
// telling sizes that do not fit, sections cut short, offsets out of their
// tables. Made for the test terminal's entry, which has strings and
// extended capabilities of each kind.
struct EntryLayout;
struct EntryDamage {
  const char* name;
  std::function<void(std::string& entry, const EntryLayout& layout)> apply;
  std::string of(std::string entry) const;
};
const std::vector<EntryDamage>& entryDamages();

}  // namespace vexlin::test_support
