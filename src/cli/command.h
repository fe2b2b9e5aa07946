// The command: reads the file the options name, runs the analysis and
// writes what the options ask for, with the exit status.
#pragma once

#include <cstdio>

#include "options.h"

namespace aliasclasses {

// Exit statuses: 0 after the output; 1 when the file cannot be opened or
// the output cannot be written; 2 when the file cannot be read or memory
// runs out.
int runCommand(const Options& options, std::FILE* out, std::FILE* err);

// The whole command line: parses it, then runs, or prints help, the
// version or a usage error (status 1).
int commandMain(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace aliasclasses
