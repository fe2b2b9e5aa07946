// The words of the input, each numbered once: a word is a name as the
// scanner reads one, a letter followed by letters and digits. A word of up
// to eleven bytes is kept whole in its slot, with its length, so finding
// it compares the slot and reads nothing else; a longer one keeps its
// hash there and is compared with its text, which a side table holds.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "text/hash_tables.h"
#include "aliasclasses/none.h"
#include "text/text_store.h"

namespace aliasclasses {

class WordTable {
 public:
  // Texts that lie in `source` may be read a few bytes beyond their end
  // while the source goes on; `source` must be followed by two more bytes.
  explicit WordTable(std::string_view source = {});

  // The number of `word`, given to it now when it is new. A stable word
  // (one that outlives the table) need not be copied when it is long.
  std::uint32_t intern(std::string_view word, bool stable);
  // intern() of each word of `batch`, which are stable, into `out`; the
  // slots of the batch are fetched ahead of the lookups.
  void internAll(std::span<const std::string_view> batch, std::uint32_t* out);
  // The number of `word`, or kNone.
  std::uint32_t find(std::string_view word) const;
  std::uint32_t size() const { return count_; }
  void swap(WordTable& other) noexcept;

 private:
  // A slot: the key (the word and its length, or a long word's hash and a
  // mark) and the word's number. All zero is an empty slot.
  struct Slot {
    std::uint64_t low = 0;
    std::uint32_t high = 0;
    std::uint32_t word = 0;
  };
  struct Key {
    std::uint64_t low;
    std::uint32_t high;
  };
  static constexpr std::size_t kInline = 11;
  static constexpr std::uint32_t kLong = 0xff000000u;

  Key keyOf(std::string_view word) const;
  static std::uint64_t mix(Key k);
  std::size_t home(Key k) const { return static_cast<std::size_t>(mix(k) >> shift_); }
  // The slot holding `word`, or the empty one where it would go.
  std::size_t probe(Key k, std::string_view word) const;
  bool matches(const Slot& s, Key k, std::string_view word) const;
  void grow();
  std::uint32_t found(Key k, std::size_t at);
  std::uint32_t add(std::size_t slot, Key k, std::string_view word, bool stable);

  std::string_view source_;
  std::vector<Slot> slots_;
  unsigned shift_ = 0;  // 64 less the bits of a slot index
  std::uint32_t count_ = 0;
  TextStore longTexts_;
  HashMap<std::uint32_t, TextStore::Ref> long_;  // the texts of the long words, by number
};

}  // namespace aliasclasses
