#pragma once

#include <string>

#include "console/screen.h"

namespace vexlin {

// The screen as plain text for a pipe: 25 lines, each ended by '\n', with
// trailing blanks removed; codes shown as on a terminal of that kind.
std::string snapshotText(const Screen& screen, bool utf8);

}  // namespace vexlin
