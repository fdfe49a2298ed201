#include "shell/run_program.h"
#include "web/page_front_end.h"

// The page's run. main gives control back to the browser at the first wait
// for a key and goes on as keys come; keys never end in a page.
int main() {
  static vexlin::PageFrontEnd frontEnd;
  const int status = vexlin::runProgram(frontEnd, frontEnd);
  frontEnd.endRun(status);
  return status;
}
