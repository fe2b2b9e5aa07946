// The class table.
#include "core/class_table.h"

#include <utility>

#include "text/out_of_memory.h"

namespace aliasclasses {

// Keeps a union-find in one array, where the top bit marks a root's entry, so each walk stops at
// the first entry with it set.
void ClassTable::setUp(std::uint32_t elements) {
  if (elements > kRoot) outOfMemory();
  parent_.resize(elements);
  rank_.assign(elements, 0);
  for (std::uint32_t i = 0; i < elements; ++i)
    parent_[i] = kRoot | i;
}

std::uint32_t ClassTable::root(std::uint32_t element) {
  std::uint32_t r = element;
  while (!(parent_[r] & kRoot))
    r = parent_[r];
  // With links 1 to 2 to 3 and 3 the root, this leaves 1 and 2 both pointing at 3.
  while (element != r)
    element = std::exchange(parent_[element], r);
  return r;
}

std::uint32_t ClassTable::find(std::uint32_t element) { return parent_[root(element)] & ~kRoot; }

std::uint32_t ClassTable::representativeOf(std::uint32_t element) const {
  while (!(parent_[element] & kRoot))
    element = parent_[element];
  return parent_[element] & ~kRoot;
}

std::uint32_t ClassTable::Union(std::uint32_t x, std::uint32_t y) {
  std::uint32_t a = root(x), b = root(y);
  if (a != b) {
    if (rank_[a] > rank_[b]) std::swap(a, b);
    if (rank_[a] == rank_[b]) ++rank_[b];
    parent_[a] = b;
  }
  // After a swap b is x's old root, so y must be written here; this also happens when both were
  // already joined.
  parent_[b] = kRoot | y;
  return y;
}

}  // namespace aliasclasses
