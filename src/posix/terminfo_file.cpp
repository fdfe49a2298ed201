#include "posix/terminfo_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vexlin {

namespace {

constexpr int legacyMagic = 0432;
constexpr int wideNumbersMagic = 01036;
constexpr std::size_t headerShorts = 6;
constexpr std::size_t extendedHeaderShorts = 5;
// libtinfo reads no more of a file, nor decodes more of a quick dump; the
// 0432 format's limit on an entry's parts is smaller.
constexpr int largestEntry = 32768;
constexpr int largestLegacyEntry = 4096;
constexpr int longestNames = 512;
constexpr int absentOffset = -1;
constexpr int cancelledOffset = -2;

// The directories Debian's libtinfo searches after those the environment
// names; an empty place in TERMINFO_DIRS is the first of them.
constexpr std::string_view systemDirectory = "/etc/terminfo";
constexpr std::string_view systemDirectories = "/etc/terminfo:/lib/terminfo:/usr/share/terminfo";

// The signed 16-bit little-endian number at `index` of a run of them.
int shortAt(std::string_view bytes, std::size_t index) {
  const auto low = static_cast<unsigned char>(bytes[2 * index]);
  const auto high = static_cast<unsigned char>(bytes[2 * index + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

// An entry's sections, taken one after another; a section that is not all
// there is none.
class Sections {
 public:
  explicit Sections(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::string_view> take(std::size_t count) {
    if (count > left()) return std::nullopt;
    const std::string_view section = bytes_.substr(at_, count);
    at_ += count;
    return section;
  }
  // The byte that brings what follows an odd length to an even offset.
  bool takePad(std::size_t length) { return length % 2 == 0 || take(1); }
  std::size_t left() const { return bytes_.size() - at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Whether each of `count` offsets into `table` starts a string that ends
// within it, or, where `mayLack`, is absent or cancelled.
bool offsetsFit(std::string_view offsets, int count, std::string_view table, bool mayLack) {
  for (int index = 0; index < count; ++index) {
    const int offset = shortAt(offsets, static_cast<std::size_t>(index));
    if (offset == absentOffset || offset == cancelledOffset) {
      if (!mayLack) return false;
    } else if (offset < 0 || table.find('\0', static_cast<std::size_t>(offset)) == table.npos) {
      return false;
    }
  }
  return true;
}

// The length of the strings, NULs included, that the offsets point to: in
// the extended table the capabilities' names follow them.
std::size_t stringsLength(std::string_view offsets, int count, std::string_view table) {
  std::size_t length = 0;
  for (int index = 0; index < count; ++index) {
    const int offset = shortAt(offsets, static_cast<std::size_t>(index));
    if (offset >= 0) length += table.find('\0', static_cast<std::size_t>(offset)) + 1 - offset;
  }
  return length;
}

// The extended capabilities after the standard ones, up to the end.
bool extendedSectionsFit(Sections& sections, std::size_t numberBytes, int largestPart) {
  const std::optional<std::string_view> header = sections.take(2 * extendedHeaderShorts);
  if (!header) return false;
  const int booleans = shortAt(*header, 0);
  const int numbers = shortAt(*header, 1);
  const int strings = shortAt(*header, 2);
  const int stringsUsed = shortAt(*header, 3);
  const int tableLength = shortAt(*header, 4);
  const int names = booleans + numbers + strings;
  // A header of no counts is none to libtinfo: stray bytes.
  if (booleans < 0 || numbers < 0 || strings < 0 || stringsUsed < 0 || tableLength < 0 ||
      names + stringsUsed + tableLength == 0 || names >= largestPart / 2 ||
      strings + names >= largestPart / 2 || stringsUsed >= largestPart ||
      tableLength >= largestPart) {
    return false;
  }
  if (!sections.take(static_cast<std::size_t>(booleans)) ||
      !sections.takePad(static_cast<std::size_t>(booleans)) ||
      !sections.take(static_cast<std::size_t>(numbers) * numberBytes)) {
    return false;
  }
  const std::optional<std::string_view> offsets =
      sections.take(2 * static_cast<std::size_t>(strings + names));
  const std::optional<std::string_view> table =
      sections.take(static_cast<std::size_t>(tableLength));
  if (!offsets || !table || !offsetsFit(*offsets, strings, *table, true)) return false;
  const std::size_t namesStart = stringsLength(*offsets, strings, *table);
  return namesStart <= table->size() &&
         offsetsFit(offsets->substr(2 * static_cast<std::size_t>(strings)), names,
                    table->substr(namesStart), false) &&
         sections.left() == 0;
}

// The names an entry lists, separated by '|', the last its description.
std::string_view namesOf(std::string_view entry) {
  const std::string_view names =
      entry.substr(2 * headerShorts, static_cast<std::size_t>(shortAt(entry, 1)));
  return names.substr(0, names.find('\0'));
}

bool listsName(std::string_view entry, std::string_view name) {
  std::string_view names = namesOf(entry);
  for (;;) {
    const std::size_t bar = names.find('|');
    if (names.substr(0, bar) == name) return true;
    if (bar == names.npos) return false;
    names.remove_prefix(bar + 1);
  }
}

bool isQuickDump(std::string_view place) {
  return place.starts_with("hex:") || place.starts_with("b64:");
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 64 stands for the padding '='.
int base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-' || c == '+') return 62;
  if (c == '_' || c == '/') return 63;
  if (c == '=') return 64;
  return -1;
}

// The entry of a quick dump as libtinfo decodes it; none where libtinfo
// takes the place for a directory instead. When libtinfo would count more
// bytes than it decoded (a misplaced '='), nothing sound.
std::optional<std::string> decodedQuickDump(std::string_view dump) {
  std::string entry;
  const std::string_view digits = dump.substr(4);
  if (dump.starts_with("hex:")) {
    for (std::size_t at = 0; at < digits.size(); at += 2) {
      const int high = hexDigit(digits[at]);
      const int low = at + 1 < digits.size() ? hexDigit(digits[at + 1]) : -1;
      if (high < 0 || low < 0 || entry.size() >= largestEntry) return std::nullopt;
      entry += static_cast<char>(high << 4 | low);
    }
  } else {
    std::size_t counted = 0;
    for (std::size_t at = 0; at < digits.size(); at += 4) {
      int group[4];
      int bytes = 3;
      for (std::size_t each = 0; each < 4; ++each) {
        group[each] = at + each < digits.size() ? base64Digit(digits[at + each]) : -1;
        if (group[each] < 0) return std::nullopt;
        if (group[each] == 64) --bytes;
      }
      if (bytes < 0 || counted + static_cast<std::size_t>(bytes) >= largestEntry) {
        return std::nullopt;
      }
      counted += static_cast<std::size_t>(bytes);
      entry += static_cast<char>(group[0] << 2 | group[1] >> 4);
      if (group[2] < 64) {
        entry += static_cast<char>(group[1] << 4 | group[2] >> 2);
        if (group[3] < 64) entry += static_cast<char>(group[2] << 6 | group[3]);
      }
    }
    if (counted != entry.size()) return std::string();
  }
  if (entry.empty()) return std::nullopt;
  return entry;
}

// libtinfo drops line ends, a backslash before them and tabs from each
// place, so that a quick dump can be written over several lines.
std::string withoutFormatting(std::string_view place) {
  std::string trimmed;
  for (std::size_t at = 0; at < place.size(); ++at) {
    const char c = place[at];
    const bool escapedLineEnd = c == '\\' && at + 1 < place.size() && place[at + 1] == '\n';
    if (c != '\n' && c != '\t' && !escapedLineEnd) trimmed += c;
  }
  return trimmed;
}

// The places in libtinfo's order: the values joined and split again at
// each ':', but for the one of a quick dump's prefix.
std::vector<std::string> searchPlaces(const TerminfoPlaces& places) {
  std::string joined;
  const auto add = [&](std::string_view value) {
    if (value.empty()) return;
    if (!joined.empty()) joined += ':';
    joined += value;
  };
  if (places.terminfo) add(*places.terminfo);
  if (places.home) add(*places.home + "/.terminfo");
  if (places.terminfoDirs) add(*places.terminfoDirs);
  add(systemDirectories);
  std::vector<std::string> list(1);
  for (const char c : joined) {
    if (c == ':' && !(list.back().size() == 3 && isQuickDump(list.back() + c))) {
      list.emplace_back();
    } else {
      list.back() += c;
    }
  }
  for (std::string& place : list) {
    place = place.empty() ? std::string(systemDirectory) : withoutFormatting(place);
  }
  return list;
}

// libtinfo looks for no file of a name that could leave the directory.
bool isEntryName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == name.npos &&
         name.find(':') == name.npos;
}

// The file's check; absent when nothing is there. It is opened without
// waiting, so that a FIFO in its place cannot hold up the start.
FoundDescription::State checkFile(const std::string& path) {
  struct stat status {};
  if (path.size() >= PATH_MAX || ::stat(path.c_str(), &status) != 0) {
    return FoundDescription::State::absent;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FoundDescription::State::damaged;
  std::string bytes;
  bool readable = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  while (readable && bytes.size() <= largestEntry) {
    char chunk[4096];
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count > 0) {
      bytes.append(chunk, static_cast<std::size_t>(count));
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      readable = false;
    }
  }
  ::close(fd);
  return readable && isSoundCompiledEntry(bytes) ? FoundDescription::State::sound
                                                 : FoundDescription::State::damaged;
}

std::optional<std::string> environmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

bool isSoundCompiledEntry(std::string_view bytes) {
  Sections sections(bytes);
  const std::optional<std::string_view> header = sections.take(2 * headerShorts);
  if (bytes.size() > largestEntry || !header) return false;
  const int magic = shortAt(*header, 0);
  if (magic != legacyMagic && magic != wideNumbersMagic) return false;
  const std::size_t numberBytes = magic == legacyMagic ? 2 : 4;
  const int namesLength = shortAt(*header, 1);
  const int booleans = shortAt(*header, 2);
  const int numbers = shortAt(*header, 3);
  const int strings = shortAt(*header, 4);
  const int tableLength = shortAt(*header, 5);
  // Without strings libtinfo reads no table: whatever one there is would
  // be taken for what follows.
  if (namesLength <= 0 || namesLength > longestNames || booleans < 0 ||
      booleans > terminfoBooleans || numbers < 0 || numbers > terminfoNumbers || strings < 0 ||
      strings > terminfoStrings || tableLength < 0 || (strings == 0 && tableLength != 0)) {
    return false;
  }
  const std::optional<std::string_view> names =
      sections.take(static_cast<std::size_t>(namesLength));
  if (!names || names->back() != '\0' || !sections.take(static_cast<std::size_t>(booleans)) ||
      !sections.takePad(static_cast<std::size_t>(namesLength + booleans)) ||
      !sections.take(static_cast<std::size_t>(numbers) * numberBytes)) {
    return false;
  }
  const std::optional<std::string_view> offsets =
      sections.take(2 * static_cast<std::size_t>(strings));
  const std::optional<std::string_view> table =
      sections.take(static_cast<std::size_t>(tableLength));
  if (!offsets || !table || !offsetsFit(*offsets, strings, *table, true)) return false;
  // The pad after an odd table comes only when something follows.
  if (sections.left() > 0) sections.takePad(static_cast<std::size_t>(tableLength));
  if (sections.left() == 0) return true;
  return extendedSectionsFit(sections, numberBytes,
                             magic == legacyMagic ? largestLegacyEntry : largestEntry);
}

TerminfoPlaces TerminfoPlaces::fromEnvironment() {
  return {environmentValue("TERMINFO"), environmentValue("HOME"),
          environmentValue("TERMINFO_DIRS")};
}

FoundDescription findCompiledDescription(std::string_view name, const TerminfoPlaces& places) {
  if (!isEntryName(name)) return {};
  constexpr char hexDigits[] = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(name[0]);
  const std::string firstLetter(1, name[0]);
  const std::string hexFirstLetter{hexDigits[first >> 4], hexDigits[first & 0x0F]};
  for (const std::string& place : searchPlaces(places)) {
    if (isQuickDump(place)) {
      if (const std::optional<std::string> entry = decodedQuickDump(place)) {
        if (!isSoundCompiledEntry(*entry)) return {FoundDescription::State::damaged, place};
        if (listsName(*entry, name)) return {FoundDescription::State::sound, place};
      }
    }
    for (const std::string& subdirectory : {firstLetter, hexFirstLetter}) {
      const std::string path = place + "/" + subdirectory + "/" + std::string(name);
      const FoundDescription::State state = checkFile(path);
      if (state != FoundDescription::State::absent) return {state, path};
    }
  }
  return {};
}

}  // namespace vexlin
