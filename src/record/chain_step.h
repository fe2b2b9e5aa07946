// One step of a chain of joins between two paths of one class.
#pragma once

#include <cstdint>

namespace aliasclasses {

// The path `from` is joined to the path `to` by join number `join` (from 0).
struct ChainStep {
  std::uint32_t from, to, join;
};

}  // namespace aliasclasses
