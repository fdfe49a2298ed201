#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexlin {

// A terminal's compiled terminfo description, found where libtinfo would
// find it and checked before libtinfo is given it: libtinfo trusts the
// sizes a compiled file gives and reads past its buffers when they lie.

// As many capabilities of each kind as terminfo defines; libtinfo refuses
// an entry with more.
inline constexpr int terminfoBooleans = 44;
inline constexpr int terminfoNumbers = 39;
inline constexpr int terminfoStrings = 414;

// Whether `bytes` are a compiled entry (the 0432 format or 01036, its
// 32-bit numbers) that libtinfo reads as it is: every section the header
// and the extended header announce is there and within libtinfo's limits,
// nothing follows the last one, the names end in NUL, and every string
// offset is absent, cancelled or the start of a string that ends within
// its table.
bool isSoundCompiledEntry(std::string_view bytes);

// What libtinfo consults, from the environment: TERMINFO, HOME (for
// ~/.terminfo) and TERMINFO_DIRS.
struct TerminfoPlaces {
  std::optional<std::string> terminfo;
  std::optional<std::string> home;
  std::optional<std::string> terminfoDirs;

  static TerminfoPlaces fromEnvironment();
};

struct FoundDescription {
  enum class State {
    absent,  // nowhere: libtinfo finds no description either
    sound,
    damaged  // not sound, or it cannot be read (not a file, unreadable)
  };
  State state = State::absent;
  // The file, or the quick dump (hex: or b64:) that holds it.
  std::string place;
};

// The first description of the terminal `name` along libtinfo's search:
// TERMINFO, ~/.terminfo, each of TERMINFO_DIRS (an empty one meaning
// /etc/terminfo), then /etc/terminfo, /lib/terminfo and /usr/share/terminfo
// (Debian's libtinfo's own list); in each directory the file under the
// name's first letter, or under its hexadecimal code, as libtinfo built
// for a file system that ignores case has it. A place that is itself a
// quick dump holds the description of the names it lists.
FoundDescription findCompiledDescription(std::string_view name, const TerminfoPlaces& places);

}  // namespace vexlin
