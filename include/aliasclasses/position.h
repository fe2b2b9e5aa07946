// A place in the input as people count it: line and column, both from 1,
// the column in bytes (a tab counts as one).
#pragma once

#include <cstdint>

namespace aliasclasses {

struct Position {
  std::uint32_t line = 1;
  std::uint32_t column = 1;
};

}  // namespace aliasclasses
