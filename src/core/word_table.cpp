// The word table: open addressing with linear probing over a power-of-two
// array of slots, grown to twice its size once it is seven eighths full.
// Growing reads only the slots, since every key is in its slot.
#include "core/word_table.h"

#include <algorithm>
#include <new>

#include "text/out_of_memory.h"

namespace aliasclasses {

namespace {
constexpr unsigned kFirstBits = 10;
}

WordTable::WordTable(std::string_view source) : source_(source), longTexts_(source) {
  slots_.resize(std::size_t{1} << kFirstBits);
  shift_ = 64 - kFirstBits;
}

// The bytes of a short word, zero beyond it, and its length in the top
// byte; a word that lies in the source at least twelve bytes before its
// end is read in two loads and masked.
WordTable::Key WordTable::keyOf(std::string_view word) const {
  const std::size_t n = word.size();
  if (n > kInline) {
    const std::uint64_t h = HashOf(HashedText(word.data(), n));
    return {h, kLong | static_cast<std::uint32_t>(h >> 40)};
  }
  Key k{0, 0};
  const char* end = source_.data() + source_.size();
  if (word.data() >= source_.data() && word.data() + 12 <= end) {
    std::memcpy(&k.low, word.data(), 8);
    std::memcpy(&k.high, word.data() + 8, 4);
    if (n < 8) {
      k.low &= (std::uint64_t{1} << (8 * n)) - 1;
      k.high = 0;
    } else {
      k.high &= static_cast<std::uint32_t>((std::uint64_t{1} << (8 * (n - 8))) - 1);
    }
  } else {
    unsigned char bytes[12] = {};
    for (std::size_t i = 0; i < n; ++i)
      bytes[i] = static_cast<unsigned char>(word[i]);
    std::memcpy(&k.low, bytes, 8);
    std::memcpy(&k.high, bytes + 8, 4);
  }
  k.high |= static_cast<std::uint32_t>(n) << 24;
  return k;
}

std::uint64_t WordTable::mix(Key k) {
  std::uint64_t h = (k.low ^ (std::uint64_t{k.high} << 32 | k.high)) * 0x9e3779b97f4a7c15ull;
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  return h ^ (h >> 32);
}

bool WordTable::matches(const Slot& s, Key k, std::string_view word) const {
  if (s.low != k.low || s.high != k.high) return false;
  return word.size() <= kInline || longTexts_[long_.at(s.word)] == word;
}

std::size_t WordTable::probe(Key k, std::string_view word) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = home(k);; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.high == 0 || matches(s, k, word)) return i;
  }
}

std::uint32_t WordTable::find(std::string_view word) const {
  const Key k = keyOf(word);
  const Slot& s = slots_[probe(k, word)];
  return s.high == 0 ? kNone : s.word;
}

std::uint32_t WordTable::intern(std::string_view word, bool stable) {
  const Key k = keyOf(word);
  const std::size_t i = probe(k, word);
  if (slots_[i].high != 0) return found(k, i);
  return add(i, k, word, stable);
}

// A word found away from its home slot changes places with the word there.
// That one's home comes no later than it, and every slot from there to the
// found one is taken, so both stay where their probes reach them; the words
// in use come to stand at their homes, as the newest of a run of taken
// slots would otherwise stand at its end.
std::uint32_t WordTable::found(Key k, std::size_t at) {
  const std::size_t h = home(k);
  if (h != at) std::swap(slots_[h], slots_[at]);
  return slots_[h].word;
}

void WordTable::internAll(std::span<const std::string_view> batch, std::uint32_t* out) {
  constexpr std::size_t kAhead = 64;
  Key keys[kAhead];
  for (std::size_t first = 0; first < batch.size(); first += kAhead) {
    const std::size_t n = std::min(kAhead, batch.size() - first);
    for (std::size_t i = 0; i < n; ++i) {
      keys[i] = keyOf(batch[first + i]);
      __builtin_prefetch(&slots_[home(keys[i])]);
    }
    for (std::size_t i = 0; i < n; ++i) {
      const std::string_view word = batch[first + i];
      const std::size_t at = probe(keys[i], word);
      out[first + i] = slots_[at].high != 0 ? found(keys[i], at) : add(at, keys[i], word, true);
    }
  }
}

// Puts a new word in the empty slot `slot`, or where it goes once the table has grown.
std::uint32_t WordTable::add(std::size_t slot, Key k, std::string_view word, bool stable) {
  std::size_t i = slot;
  if (count_ == kNone - 1) outOfMemory();
  if (count_ + 1 > slots_.size() - slots_.size() / 8) {
    grow();
    i = probe(k, word);
  }
  if (word.size() > kInline) long_.emplace(count_, longTexts_.keep(word, stable));
  slots_[i] = Slot{k.low, k.high, count_};
  return count_++;
}

void WordTable::swap(WordTable& other) noexcept {
  std::swap(source_, other.source_);
  slots_.swap(other.slots_);
  std::swap(shift_, other.shift_);
  std::swap(count_, other.count_);
  std::swap(longTexts_, other.longTexts_);
  long_.swap(other.long_);
}

void WordTable::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  --shift_;
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.high == 0) continue;
    std::size_t i = home({s.low, s.high});
    while (slots_[i].high != 0)
      i = (i + 1) & mask;
    slots_[i] = s;
  }
}

}  // namespace aliasclasses
