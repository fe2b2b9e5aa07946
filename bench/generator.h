// Seeded generator of large inputs, one shape of input per function. The
// same shape, size and seed always give the same bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <span>
#include <string_view>

namespace aliasclasses::bench {

enum class Shape {
  Mix,
  StructWords,
  NestedComments,
  OpenDeclarations,
  NestedDefinitions,
  Chains,
  GiantClass,
  WideStructs,
  DistinctNames,
  HugeIdentifier,
  NoSemicolon,
  CFunction,
};

struct ShapeInfo {
  Shape shape;
  std::string_view name;  // as given on the command line
  std::string_view what;  // one line for the usage text
};

std::span<const ShapeInfo> shapes();
std::optional<Shape> shapeNamed(std::string_view name);
std::string_view shapeName(Shape shape);

// Writes about `bytes` bytes of `shape` to `out` (within a few hundred
// bytes of it); false when the writing failed.
bool generate(Shape shape, std::uint64_t bytes, std::uint64_t seed, std::FILE* out);
// The same text as a string; empty when it could not be written.
std::string generated(Shape shape, std::uint64_t bytes, std::uint64_t seed = 1);

}  // namespace aliasclasses::bench
