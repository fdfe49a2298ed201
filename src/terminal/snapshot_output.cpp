/*
 * Writes each screen at once, separator and text joined in one string, holding nothing back.
 */
#include "terminal/snapshot_output.h"

#include <string>

#include "terminal/snapshot.h"
#include "terminal/write_all.h"

namespace vexlin {

void SnapshotOutput::show(const Screen& screen, bool) {
  std::string bytes(separator);
  bytes += snapshotText(screen, utf8_);
  writeAll(fd_, bytes);
}

}  // namespace vexlin
