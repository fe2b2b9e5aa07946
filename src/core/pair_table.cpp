// The two-word paths: grown to twice the slots once seven eighths are
// used. As in the word table, a key found away from its home slot changes
// places with the key there, so the keys in use stand at their homes.
#include "pair_table.h"

#include <utility>

namespace aliasclasses {

namespace {
constexpr unsigned kFirstBits = 10;
}

PairTable::PairTable() : slots_(std::size_t{1} << kFirstBits), shift_(64 - kFirstBits) {}

std::size_t PairTable::probe(std::uint64_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = home(key);
  while (slots_[i].used && slots_[i].key != key)
    i = (i + 1) & mask;
  return i;
}

std::uint32_t PairTable::find(std::uint64_t key) const {
  const Slot& s = slots_[probe(key)];
  return s.used ? s.element : kNone;
}

std::uint32_t& PairTable::at(std::uint64_t key) {
  std::size_t i = probe(key);
  if (slots_[i].used) {
    const std::size_t h = home(key);
    if (h != i) std::swap(slots_[h], slots_[i]);
    return slots_[h].element;
  }
  if (count_ + 1 > slots_.size() - slots_.size() / 8) {
    grow();
    i = probe(key);
  }
  ++count_;
  slots_[i] = Slot{key, kNone, 1};
  return slots_[i].element;
}

void PairTable::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  --shift_;
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (!s.used) continue;
    std::size_t i = home(s.key);
    while (slots_[i].used)
      i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void PairTable::swap(PairTable& other) noexcept {
  slots_.swap(other.slots_);
  std::swap(shift_, other.shift_);
  std::swap(count_, other.count_);
}

}  // namespace aliasclasses
