// The command: reads the file the options name, runs the analysis and
// writes what the options ask for, with the exit status.
#pragma once

#include <cstdio>

#include "cli/options.h"

namespace aliasclasses {

// The whole command line: parses it, then runs, or prints help, the version
// or a usage error. Exit statuses: 0 after the output; 1 for a usage error,
// a file that cannot be opened, or output that cannot be written on either
// stream; 2 when the file cannot be read. When memory runs out, the process
// ends there with status 2 (see out_of_memory_answer.h); `out` is made
// unbuffered for that, so nothing may have been written to it before.
int commandMain(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace aliasclasses
