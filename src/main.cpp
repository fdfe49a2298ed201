#include "terminal/front_end.h"

// Standard input and output pick the front end: a terminal (a console on
// Windows) or a pipe each.
int main(int argc, char* argv[]) { return vexlin::runOnStandardStreams({argv, argv + argc}); }
