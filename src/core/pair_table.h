// The paths made of two words, `a.b` and `a->b`, by their words and
// separator: open addressing with linear probing over slots that hold the
// whole key, so a lookup reads one slot and, mostly, nothing else.
#pragma once

#include <cstdint>
#include <vector>

#include "aliasclasses/none.h"

namespace aliasclasses {

class PairTable {
 public:
  PairTable();
  static std::uint64_t key(std::uint32_t a, bool arrow, std::uint32_t b) {
    return (std::uint64_t{a} << 33) | (std::uint64_t{arrow} << 32) | b;
  }
  // The element of `key`, which the caller may set; kNone when new.
  std::uint32_t& at(std::uint64_t key);
  std::uint32_t find(std::uint64_t key) const;
  // Fetches the slot where `key` is looked for first.
  void prefetch(std::uint64_t key) const { __builtin_prefetch(&slots_[home(key)]); }
  void swap(PairTable& other) noexcept;

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t element = kNone;
    std::uint32_t used = 0;
  };
  std::size_t home(std::uint64_t key) const {
    std::uint64_t h = key * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    return static_cast<std::size_t>((h ^ (h >> 32)) >> shift_);
  }
  std::size_t probe(std::uint64_t key) const;
  void grow();

  std::vector<Slot> slots_;
  unsigned shift_;
  std::size_t count_ = 0;
};

}  // namespace aliasclasses
