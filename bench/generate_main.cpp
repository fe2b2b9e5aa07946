// aliasclasses-gen SHAPE SIZE [SEED]: writes one generated input to
// standard output. SIZE is a number of bytes, with K or M for 2^10 or 2^20.
// The SHAPE "random" writes a small random program instead of a shape.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "generator.h"
#include "options.h"
#include "random_program.h"

namespace {

int usage() {
  std::fputs("usage: aliasclasses-gen SHAPE SIZE[K|M] [SEED]\nshapes:\n", stderr);
  std::fputs(
      "  random               a small random program of every construct (no benchmark shape)\n",
      stderr);
  for (const auto& s : aliasclasses::bench::shapes())
    std::fprintf(stderr, "  %-20.*s %.*s\n", static_cast<int>(s.name.size()), s.name.data(),
                 static_cast<int>(s.what.size()), s.what.data());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace aliasclasses::bench;
  if (argc < 3 || argc > 4) return usage();
  const bool random = std::string_view(argv[1]) == "random";
  const auto shape = shapeNamed(argv[1]);
  const auto bytes = parseSize(argv[2]);
  std::uint64_t seed = 1;
  if ((!shape && !random) || !bytes || (argc == 4 && !parseNumber(argv[3], seed))) return usage();
  const bool written =
      random ? generateRandomProgram(*bytes, seed, stdout) : generate(*shape, *bytes, seed, stdout);
  return written ? 0 : 1;
}
