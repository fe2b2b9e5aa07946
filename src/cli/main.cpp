// aliasclasses [OPTIONS] FILE: prints the alias classes of the access paths in FILE.
#include <csignal>
#include <cstdio>

#include "cli/command.h"

// A stream whose reader has gone (`aliasclasses --json big.c | head -c 10`)
// is a write that fails like any other: told on the other stream, status 1,
// rather than the end by SIGPIPE that would say nothing of it.
int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  return aliasclasses::commandMain(argc, argv, stdout, stderr);
}
