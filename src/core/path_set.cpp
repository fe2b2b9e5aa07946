// The access-path set.
#include "path_set.h"

#include <new>

#include "out_of_memory.h"

namespace aliasclasses {

PathSet::PathSet(std::string_view source) : store_(source), index_(0, {this}, {this}) {}

std::uint32_t PathSet::find(std::string_view text) const {
  auto it = index_.find(text);
  return it == index_.end() ? NONE : *it;
}

// One probe of the index finds the text or makes room for it.
std::pair<std::uint32_t, bool> PathSet::insert(std::string_view text, bool stable) {
  if (index_.size() >= kRegrownFrom && index_.size() + 1 > index_.capacity() - index_.capacity() / 8) regrow();
  bool added = false;
  auto it = index_.lazy_emplace(text, [&](const auto& construct) {
    if (texts_.size() >= NONE) outOfMemory();
    texts_.push_back(store_.keep(text, stable));
    added = true;
    construct(static_cast<std::uint32_t>(texts_.size() - 1));
  });
  return {*it, added};
}

// Doubles the index just before the table would grow by itself. The table
// rehashes in the order of its slots, fetching each element's text from a
// random place; filled anew in element order, the texts are read in the order
// they stand in the input, and only the slots are written at random.
//
// The table's own growth cannot recover from a failed allocation: it has
// taken its new size before it allocates. So the memory for the new table is
// asked for first, and a failure throws std::bad_alloc with the index as it was.
void PathSet::regrow() {
  const std::size_t capacity = 2 * index_.capacity() + 1;
  ::operator delete(::operator new(capacity * (1 + sizeof(std::uint32_t)) + 64));
  decltype(index_) grown(0, {this}, {this});
  grown.reserve(2 * index_.size());
  for (std::uint32_t e = 0; e < size(); ++e) grown.insert(e);
  index_.swap(grown);
}

}  // namespace aliasclasses
