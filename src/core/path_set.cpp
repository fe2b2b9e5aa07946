// The access-path set.
#include "core/path_set.h"

#include <new>
#include <optional>

#include "text/out_of_memory.h"

namespace aliasclasses {

PathSet::PathSet(std::string_view source)
    : store_(source), words_(source), index_(0, {this}, {this}) {}

std::uint32_t* PathSet::slotOf(Shape shape, std::uint32_t a, std::uint32_t b) {
  if (shape == Shape::Dot || shape == Shape::Arrow)
    return &pairs_.at(PairTable::key(a, shape == Shape::Arrow, b));
  if (byWord_.size() <= a) byWord_.resize(std::size_t{a} + 1);
  WordPaths& w = byWord_[a];
  return shape == Shape::Plain ? &w.plain : shape == Shape::Deref ? &w.deref : &w.address;
}

std::uint32_t PathSet::lookUp(Shape shape, std::uint32_t a, std::uint32_t b) const {
  if (shape == Shape::Dot || shape == Shape::Arrow)
    return pairs_.find(PairTable::key(a, shape == Shape::Arrow, b));
  if (byWord_.size() <= a) return kNone;
  const WordPaths& w = byWord_[a];
  return shape == Shape::Plain ? w.plain : shape == Shape::Deref ? w.deref : w.address;
}

std::uint32_t PathSet::add(std::string_view text, bool stable) {
  if (texts_.size() >= kNone) outOfMemory();
  texts_.push_back(store_.keep(text, stable));
  return static_cast<std::uint32_t>(texts_.size() - 1);
}

void PathSet::words(std::span<const std::string_view> batch, std::uint32_t* out) {
  const Hold hold(wordsLock_);
  words_.internAll(batch, out);
}

void PathSet::prefetch(const PackedToken* batch, std::size_t count) const {
  for (std::size_t i = 0; i < count; ++i) {
    if (batch[i].code != ID) continue;
    const std::uint32_t w = batch[i].word;
    if (w < byWord_.size()) __builtin_prefetch(&byWord_[w]);
    if (i + 2 < count && (batch[i + 1].code == DOT || batch[i + 1].code == ARROW) &&
        batch[i + 2].code == ID)
      pairs_.prefetch(PairTable::key(w, batch[i + 1].code == ARROW, batch[i + 2].word));
  }
}

std::uint32_t PathSet::word(std::string_view w) {
  const Hold hold(wordsLock_);
  return words_.intern(w, true);
}

std::pair<std::uint32_t, bool> PathSet::insertShaped(Shape shape, std::uint32_t a, std::uint32_t b,
                                                     std::string_view text, bool stable) {
  if (released_) [[unlikely]] {
    rebuild();
  }
  std::uint32_t* slot = slotOf(shape, a, b);
  if (*slot != kNone) return {*slot, false};
  const std::uint32_t element = add(text, stable);
  *slot = element;
  return {element, true};
}

std::pair<std::uint32_t, bool> PathSet::insert(std::string_view text, bool stable) {
  if (released_) [[unlikely]] {
    rebuild();
  }
  const ParsedPath p = parsePath(text);
  if (p.shape == Shape::Other) return insertOther(text, stable);
  std::uint32_t a, b;
  {
    const Hold hold(wordsLock_);
    a = words_.intern(p.a, stable);
    b = p.b.empty() ? 0 : words_.intern(p.b, stable);
  }
  return insertShaped(p.shape, a, b, text, stable);
}

std::uint32_t PathSet::find(std::string_view text, bool locked) const {
  if (released_) [[unlikely]] {
    rebuild();
  }
  const ParsedPath p = parsePath(text);
  if (p.shape == Shape::Other) {
    auto it = index_.find(text);
    return it == index_.end() ? kNone : *it;
  }
  std::uint32_t a, b;
  {
    std::optional<Hold> hold;
    if (locked) hold.emplace(wordsLock_);
    a = words_.find(p.a);
    b = p.b.empty() ? 0 : words_.find(p.b);
  }
  if (a == kNone || b == kNone) return kNone;
  return lookUp(p.shape, a, b);
}

// Each table is swapped with an empty one, which frees its memory (an
// assignment from {} would empty it and keep its memory).
void PathSet::releaseLookups() const {
  {
    const Hold hold(wordsLock_);
    WordTable(store_.source()).swap(words_);
  }
  std::vector<WordPaths>().swap(byWord_);
  PairTable().swap(pairs_);
  decltype(index_)(0, {this}, {this}).swap(index_);
  std::vector<std::uint32_t>().swap(others_);
  released_ = true;
}

// Every path goes back into the table its text leads to, in element order.
void PathSet::rebuild() const {
  released_ = false;
  auto& self = const_cast<PathSet&>(*this);
  for (std::uint32_t e = 0; e < size(); ++e)
    self.index(e);
}

void PathSet::index(std::uint32_t element) {
  const std::string_view text = (*this)[element];
  const ParsedPath p = parsePath(text);
  if (p.shape == Shape::Other) {
    others_.push_back(element);
    index_.insert(element);
    return;
  }
  std::uint32_t a, b;
  {
    const Hold hold(wordsLock_);
    a = words_.intern(p.a, true);
    b = p.b.empty() ? 0 : words_.intern(p.b, true);
  }
  *slotOf(p.shape, a, b) = element;
}

// One probe of the index finds the text or makes room for it.
std::pair<std::uint32_t, bool> PathSet::insertOther(std::string_view text, bool stable) {
  if (index_.size() >= kRegrownFrom &&
      index_.size() + 1 > index_.capacity() - index_.capacity() / 8)
    regrow();
  bool added = false;
  auto it = index_.lazy_emplace(text, [&](const auto& construct) {
    const std::uint32_t element = add(text, stable);
    others_.push_back(element);
    added = true;
    construct(element);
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
  ::operator delete(::operator new(capacity*(1 + sizeof(std::uint32_t)) + 64));
  decltype(index_) grown(0, {this}, {this});
  grown.reserve(2 * index_.size());
  for (std::uint32_t e : others_)
    grown.insert(e);
  index_.swap(grown);
}

}  // namespace aliasclasses
