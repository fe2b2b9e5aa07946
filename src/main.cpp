// aliasclasses FILE: prints the alias classes of the access paths in FILE.
#include <cstdio>

#include "driver.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argc > 0 ? argv[0] : "aliasclasses");
    return 1;
  }
  return aliasclasses::runFile(argv[1], stdout, stderr);
}
