// aliasclasses [OPTIONS] FILE: prints the alias classes of the access paths in FILE.
#include <cstdio>

#include "cli/command.h"

int main(int argc, char** argv) { return aliasclasses::commandMain(argc, argv, stdout, stderr); }
