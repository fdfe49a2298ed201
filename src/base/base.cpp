/*
 * Reports a failure by throwing a Failure that carries the given number.
 */
#include "base/base.h"

namespace vexlin {

void raiseFailure(int number) { throw Failure{number}; }

}  // namespace vexlin
