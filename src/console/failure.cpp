/*
 * Throws a numbered Failure; control never returns to the caller.
 */
#include "console/failure.h"

namespace vexlin {

void raiseFailure(int number) { throw Failure{number}; }

}  // namespace vexlin
