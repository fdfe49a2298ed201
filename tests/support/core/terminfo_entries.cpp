/*
 * Builds compiled terminfo entries in a temporary directory and derives damaged copies of them.
 * testTerminalSource gives the source, compile runs tic on it and yields the bytes,
 * EntryDamage::of changes a copy, and write puts such bytes in an entry's place. Each damage finds
 * its target through layoutOf, which reads the header before anything is changed. tic, infocmp and
 * grep are run through the shell.
 */
#include "support/core/terminfo_entries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace vexlin::test_support {

namespace {

// The parent is created first because an entry's one-letter directory may not exist yet.
void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The place of cup among the standard string capabilities, so its offset is the short 20 bytes
// after stringOffsets.
constexpr int cursorAddressIndex = 10;

// Shorts are stored low byte first. The unsigned casts keep a byte such as 0xFF from spreading its
// sign over the other one, and the final cast restores the sign of the whole: FF FF reads as -1.
int shortAt(const std::string& entry, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(entry[at]) |
                                   static_cast<unsigned char>(entry[at + 1]) << 8);
}

// Overwrites two bytes in place without growing the entry; -3 is stored as FD FF.
void setShort(std::string& entry, std::size_t at, int value) {
  entry[at] = static_cast<char>(value & 0xFF);
  entry[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

// Where the parts of a compiled entry are, as its headers give them.
struct EntryLayout {
  // Positions count from the start of the entry. This one is just past the names, so namesEnd - 1
  // holds their closing NUL.
  std::size_t namesEnd;
  std::size_t stringOffsets;
  std::size_t table;
  int tableLength;
  std::size_t extendedHeader;
  std::size_t extendedOffsets;
  // The extended offsets hold the string values first and then the names, in one run of shorts.
  int extendedStrings;
  int extendedNames;
  std::size_t extendedTable;
  int extendedTableLength;
};

namespace {

// Walks the sections in file order, each starting where the one before it ends. The counts are
// taken as the header gives them, so the entry must be intact and must have an extended section.
EntryLayout layoutOf(const std::string& entry) {
  EntryLayout layout{};
  // The magic number 0432 marks the format with two-byte numbers; the 01036 format stores them in
  // four.
  const std::size_t numberBytes = shortAt(entry, 0) == 0432 ? 2 : 4;
  // The fixed header is six shorts, 12 bytes: magic, size of the names, counts of booleans,
  // numbers and strings, and size of the string table.
  layout.namesEnd = 12 + static_cast<std::size_t>(shortAt(entry, 2));
  std::size_t at = layout.namesEnd + static_cast<std::size_t>(shortAt(entry, 4));
  // Numbers start at an even offset: names ending at 50 and 37 booleans give 87, which is raised
  // to 88.
  at += at % 2;
  layout.stringOffsets = at + static_cast<std::size_t>(shortAt(entry, 6)) * numberBytes;
  layout.table = layout.stringOffsets + 2 * static_cast<std::size_t>(shortAt(entry, 8));
  layout.tableLength = shortAt(entry, 10);
  at = layout.table + static_cast<std::size_t>(layout.tableLength);
  // A string table that ends at an odd offset is followed by a padding byte too.
  layout.extendedHeader = at + at % 2;
  const std::size_t header = layout.extendedHeader;
  const int booleans = shortAt(entry, header);
  const int numbers = shortAt(entry, header + 2);
  layout.extendedStrings = shortAt(entry, header + 4);
  // Every extended capability has a name, whatever its kind, while only the strings have a value
  // in the table.
  layout.extendedNames = booleans + numbers + layout.extendedStrings;
  layout.extendedTableLength = shortAt(entry, header + 8);
  // The extended header is five shorts, 10 bytes; the booleans follow it and are padded like the
  // standard ones.
  at = header + 10 + static_cast<std::size_t>(booleans);
  at += at % 2;
  layout.extendedOffsets = at + static_cast<std::size_t>(numbers) * numberBytes;
  // The test terminal with short numbers has one extended boolean, Tc, and three strings, Smulx,
  // Ss and kxIN. That makes 3 values and 4 names, so the table starts 14 bytes after the offsets.
  layout.extendedTable =
      layout.extendedOffsets +
      2 * static_cast<std::size_t>(layout.extendedStrings + layout.extendedNames);
  return layout;
}

}  // namespace

TerminfoDirectory::TerminfoDirectory() {
  std::random_device random;
  path_ = (std::filesystem::temp_directory_path() /
           ("vexlin-terminfo-" + std::to_string(random()) + std::to_string(random())))
              .string();
  std::filesystem::create_directories(path_);
}

TerminfoDirectory::~TerminfoDirectory() {
  std::error_code ignored;
  // The error_code overload reports a failure instead of throwing, which would end the process
  // from a destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string TerminfoDirectory::entryPath(std::string_view name) const {
  // The entry "xterm" lies at x/xterm below the directory; the name must not be empty.
  return path_ + "/" + std::string(1, name[0]) + "/" + std::string(name);
}

std::string TerminfoDirectory::compile(std::string_view name, std::string_view source) const {
  const std::string sourcePath = path_ + "/" + std::string(name) + ".src";
  writeFile(sourcePath, source);
  const std::string command = "tic -x -o '" + path_ + "' '" + sourcePath + "'";
  // A failing tic is recorded without ending the test, and the bytes returned are then whatever
  // the entry's path holds, or an empty string if there is no file.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return fileBytes(entryPath(name));
}

void TerminfoDirectory::write(std::string_view name, std::string_view bytes) const {
  const std::string path = entryPath(name);
  // Removing the old entry first makes a new file, so the bytes cannot go through a link into
  // another name's entry.
  std::filesystem::remove_all(path);
  writeFile(path, bytes);
}

std::string TerminfoDirectory::quickDump(std::string_view name, int form) const {
  const std::string dumpPath = path_ + "/dump";
  // grep drops infocmp's comment lines. The pipeline's status is grep's, which is 0 only if some
  // line is left, so an infocmp that writes nothing also fails the check.
  const std::string command = "TERMINFO='" + path_ + "' infocmp -x -Q" + std::to_string(form) +
                              " '" + std::string(name) + "' | grep -v '^#' > '" + dumpPath + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::string dump = fileBytes(dumpPath);
  std::filesystem::remove(dumpPath);
  return dump;
}

std::string testTerminalSource(std::string_view name, bool thirtyTwoBitNumbers) {
  std::string source = std::string(name) +
                       "|a terminal of the tests,\n"
                       "\tam, bce, xenl, Tc,\n"
                       "\tcols#80, lines#25,\n";
  // 32767 is the largest value a signed short holds. The pairs and Xbig values of the first form
  // exceed it, which makes tic choose the wide format.
  source += thirtyTwoBitNumbers ? "\tcolors#256, pairs#65536, Xbig#100000,\n"
                                : "\tcolors#256, pairs#32767,\n";
  source +=
      "\tbel=^G, clear=\\E[H\\E[2J, cr=\\r, cup=\\E[%i%p1%d;%p2%dH, ed=\\E[J, el=\\E[K,\n"
      "\thpa=\\E[%i%p1%dG, civis=\\E[?25l, cnorm=\\E[?25h, sgr0=\\E[m,\n"
      "\tsetab=\\E[48;5;%p1%dm, setaf=\\E[38;5;%p1%dm,\n"
      "\tSmulx=\\E[4:%p1%dm, Ss=\\E[%p1%d q, kxIN=\\E[I,\n";
  return source;
}

std::string fileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  // A file that could not be opened inserts nothing, so the result is empty, just as for an empty
  // file.
  bytes << file.rdbuf();
  return bytes.str();
}

// The entry is taken by value, so the caller's bytes stay whole and can be damaged again in
// another way.
std::string EntryDamage::of(std::string entry) const {
  const EntryLayout layout = layoutOf(entry);
  apply(entry, layout);
  return entry;
}

const std::vector<EntryDamage>& entryDamages() {
  static const std::vector<EntryDamage> damages = {
      {"empty", [](std::string& e, const EntryLayout&) { e.clear(); }},
      {"header cut short", [](std::string& e, const EntryLayout&) { e.resize(11); }},
      {"another magic", [](std::string& e, const EntryLayout&) { setShort(e, 0, 0433); }},
      {"wide numbers read as short ones",
       [](std::string& e, const EntryLayout&) { setShort(e, 0, 01036); }},
      // libtinfo 6.4 reads past its buffers on these three, whose sections
      // the header misplaces by a few bytes.
      {"names longer than told",
       [](std::string& e, const EntryLayout&) { setShort(e, 2, shortAt(e, 2) + 2); }},
      {"more booleans than told",
       [](std::string& e, const EntryLayout&) { setShort(e, 4, shortAt(e, 4) + 2); }},
      {"more numbers than told",
       [](std::string& e, const EntryLayout&) { setShort(e, 6, shortAt(e, 6) + 1); }},
      {"names beyond the file", [](std::string& e, const EntryLayout&) { setShort(e, 2, 0x7FFF); }},
      {"no names", [](std::string& e, const EntryLayout&) { setShort(e, 2, 0); }},
      {"names without their end",
       [](std::string& e, const EntryLayout& l) { e[l.namesEnd - 1] = 'x'; }},
      {"names longer than libtinfo takes",
       [](std::string& e, const EntryLayout&) { setShort(e, 2, 513); }},
      {"negative boolean count", [](std::string& e, const EntryLayout&) { setShort(e, 4, -1); }},
      {"more booleans than terminfo has",
       [](std::string& e, const EntryLayout&) { setShort(e, 4, 45); }},
      {"more numbers than terminfo has",
       [](std::string& e, const EntryLayout&) { setShort(e, 6, 40); }},
      {"more strings than terminfo has",
       [](std::string& e, const EntryLayout&) { setShort(e, 8, 415); }},
      {"negative table length", [](std::string& e, const EntryLayout&) { setShort(e, 10, -2); }},
      {"a table but no strings", [](std::string& e, const EntryLayout&) { setShort(e, 8, 0); }},
      {"cut short in the string offsets",
       [](std::string& e, const EntryLayout& l) { e.resize(l.stringOffsets + 3); }},
      {"cut short in the string table",
       [](std::string& e, const EntryLayout& l) { e.resize(l.table + 10); }},
      {"a string beyond its table",
       [](std::string& e, const EntryLayout& l) {
         // Only the offset changes; the table keeps its size, so cup starts 5 bytes past the
         // table's end.
         setShort(e, l.stringOffsets + 2 * cursorAddressIndex, l.tableLength + 5);
       }},
      {"a string at the end of its table",
       [](std::string& e, const EntryLayout& l) {
         // The first position outside: a table of 100 bytes has offsets 0 to 99, and this stores
         // 100.
         setShort(e, l.stringOffsets + 2 * cursorAddressIndex, l.tableLength);
       }},
      {"a string before its table",
       [](std::string& e, const EntryLayout& l) {
         // -1 and -2 mark an absent and a cancelled capability in terminfo, so -3 is the first
         // negative offset without such a meaning.
         setShort(e, l.stringOffsets + 2 * cursorAddressIndex, -3);
       }},
      {"the last string without its end",
       [](std::string& e, const EntryLayout& l) {
         // Replaces the NUL that closes the table's last string.
         e[l.table + static_cast<std::size_t>(l.tableLength) - 1] = 'x';
       }},
      {"negative extended count",
       [](std::string& e, const EntryLayout& l) { setShort(e, l.extendedHeader + 2, -4); }},
      {"extended table beyond the file",
       [](std::string& e, const EntryLayout& l) {
         // The extended table is the last section, so one byte more than its true length already
         // passes the end of the file.
         setShort(e, l.extendedHeader + 8, l.extendedTableLength + 1);
       }},
      {"cut short in the extended table", [](std::string& e, const EntryLayout&) { e.pop_back(); }},
      {"an extended string beyond its table",
       [](std::string& e, const EntryLayout& l) {
         // The first extended offset belongs to a string's value, not to a name.
         setShort(e, l.extendedOffsets, l.extendedTableLength + 3);
       }},
      // A name's offset counts from where the names start, but libtinfo
      // bounds it by the whole table: it would point past the table.
      {"an extended name beyond its table",
       [](std::string& e, const EntryLayout& l) {
         // The last short of the offsets: with 3 strings and 4 names it has index 6, 12 bytes in.
         setShort(e,
                  l.extendedOffsets +
                      2 * static_cast<std::size_t>(l.extendedStrings + l.extendedNames - 1),
                  l.extendedTableLength - 1);
       }},
      {"an extended name absent",
       [](std::string& e, const EntryLayout& l) {
         // The names' offsets follow the strings', so this is the first name.
         setShort(e, l.extendedOffsets + 2 * static_cast<std::size_t>(l.extendedStrings), -1);
       }},
      {"stray bytes after the last section", [](std::string& e, const EntryLayout&) { e += "xy"; }},
      {"an extended section of stray bytes",
       [](std::string& e, const EntryLayout& l) {
         // Cuts off the whole extended section. Ten of the zero bytes added then stand as an
         // extended header that counts nothing, and two are left over.
         e.resize(l.extendedHeader);
         e += std::string(12, '\0');
       }},
      {"larger than libtinfo reads",
       [](std::string& e, const EntryLayout&) { e += std::string(32768, '\0'); }},
  };
  return damages;
}

}  // namespace vexlin::test_support
