// The class table: which class each access path is in, and its representative.
#pragma once

#include <cstdint>
#include <vector>

namespace aliasclasses {

// The partition of the elements: union-find over element numbers, by rank
// and with path compression, with the representative of each class kept at
// its root. A root's parent entry holds kRoot and the representative; every
// other entry holds its parent.
class ClassTable {
 public:
  // At most 2^31 elements; more run out of memory (see out_of_memory.h).
  void setUp(std::uint32_t elements);
  // The representative of the class of `element`.
  std::uint32_t find(std::uint32_t element);
  // The same, leaving the table as it is.
  std::uint32_t representativeOf(std::uint32_t element) const;
  // Joins the classes of the representatives x and y; the joined class
  // keeps y as its representative, which it gives.
  std::uint32_t Union(std::uint32_t x, std::uint32_t y);
  std::uint32_t size() const { return static_cast<std::uint32_t>(parent_.size()); }
  // Frees the table, once the classes are numbered.
  void release() {
    std::vector<std::uint32_t>().swap(parent_);
    std::vector<std::uint8_t>().swap(rank_);
  }

 private:
  static constexpr std::uint32_t kRoot = 0x80000000u;
  std::uint32_t root(std::uint32_t element);
  std::vector<std::uint32_t> parent_;
  std::vector<std::uint8_t> rank_;  // of roots; never above 31
};

}  // namespace aliasclasses
