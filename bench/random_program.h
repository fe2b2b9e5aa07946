// Small random programs in the input language, the same bytes for the same
// size and seed: a few names of every kind, assignments of every shape, well
// formed or not, comments, stray tokens. Not a benchmark shape; the build
// comparison runs both builds on them, and the tests check properties of
// the analysis over many of them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace aliasclasses::bench {

// A program of about `bytes` bytes: items are added until it holds that many.
std::string randomProgram(std::uint64_t bytes, std::uint64_t seed);

// The same, written to `out`; false when the writing failed.
bool generateRandomProgram(std::uint64_t bytes, std::uint64_t seed, std::FILE* out);

}  // namespace aliasclasses::bench
