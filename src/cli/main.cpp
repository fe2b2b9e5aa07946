// aliasclasses [OPTIONS] FILE: prints the alias classes of the access paths in FILE.
#include <csignal>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "cli/command.h"

// A stream whose reader has gone (`aliasclasses --json big.c | head -c 10`)
// is a write that fails like any other: told on the other stream, status 1,
// rather than the end by SIGPIPE that would say nothing of it.
int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
#ifdef __GLIBC__
  // The threads of an analysis share the one heap: what the workers
  // allocate is small and soon freed, while a heap of each worker's own
  // keeps what it freed and reserves 64 MB of address space, which a limit
  // on that (ulimit -v) would take from the input's tables.
  mallopt(M_ARENA_MAX, 1);
#endif
  return aliasclasses::commandMain(argc, argv, stdout, stderr);
}
