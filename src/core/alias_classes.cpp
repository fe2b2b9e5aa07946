// The merge loop.
#include "core/alias_classes.h"

#include <algorithm>

namespace aliasclasses {

AliasClasses::AliasClasses(const PathSet& setB, const AssignTable& assignTable)
    : setB_(setB), assignTable_(assignTable) {}

void AliasClasses::run() {
  prefixPass(setB_, prefix, observer, threads);
  equiv.setUp(setB_.size());
  mergeAssignments();
}

// The class of each left side takes the representative of its right side's.
// An observer, when there is one, is told of every assignment.
void AliasClasses::mergeAssignments() {
  for (std::size_t i = 0; i < assignTable_.size(); ++i) {
    const AssignRecord& a = assignTable_[i];
    if (a.lhs == kNone || a.rhs == kNone) {
      if (observer) [[unlikely]] {
        observer->assignmentMerge(i, kNone, kNone);
      }
      continue;
    }
    const std::uint32_t j = equiv.find(a.lhs), k = equiv.find(a.rhs);
    if (observer) [[unlikely]] {
      observer->assignmentMerge(i, j, k);
    }
    if (j != k) merge(j, k);
  }
}

// Nested merges run on an explicit stack of frames, each with the pairs of
// targets it still has to look at; a pair is looked up only when its turn
// comes, after every merge that the pairs before it made. A frame whose last
// pair is taken has nothing left to do once that pair's merge is over, so it
// is closed first: a join carried down a chain needs one frame, not one per
// level. A merge with no pairs gets no frame.
void AliasClasses::merge(std::uint32_t x, std::uint32_t y) {
  openMerge(x, y);
  while (!frames_.empty()) {
    Frame& f = frames_.back();
    const std::uint32_t at = f.next++;
    const auto [c, n] = pairs_[at];
    if (f.next == f.end) closeFrame();
    const std::uint32_t p = equiv.find(c), q = equiv.find(n);
    if (observer) [[unlikely]] {
      tellPair(at, p, q);
    }
    if (p != q) openMerge(p, q);
  }
}

void AliasClasses::openMerge(std::uint32_t x, std::uint32_t y) {
  equiv.Union(x, y);
  const std::size_t first = pairs_.size();
  collectPairs(x, y);
  if (observer) [[unlikely]] {
    tellMerging(x, y, static_cast<std::uint32_t>(pairs_.size() - first));
  }
  if (pairs_.size() > first)
    frames_.push_back(
        {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(pairs_.size())});
}

// A frame's pairs start where those of the frame below it end.
void AliasClasses::closeFrame() {
  frames_.pop_back();
  pairs_.resize(frames_.empty() ? 0 : frames_.back().end);
}

// The matching pairs in the order the merge takes them: by y's list, then
// by x's. The walk goes over the shorter list and finds each label in the
// longer one by a binary search, so its cost follows the shorter list (times
// the logarithm of the longer one) and the matches, not the product of both.
void AliasClasses::collectPairs(std::uint32_t x, std::uint32_t y) {
  const std::uint32_t xs = prefix.end(x) - prefix.begin(x), ys = prefix.end(y) - prefix.begin(y);
  if (xs == 0 || ys == 0) return;
  if (ys <= xs) {
    for (std::uint32_t n = prefix.begin(y); n < prefix.end(y); ++n)
      pushMatches(x, n);
    return;
  }
  gather_.clear();
  for (std::uint32_t k = prefix.begin(x); k < prefix.end(x);) {
    const std::uint32_t label = prefix[prefix.byLabel(k)].label;
    for (std::uint32_t n : prefix.withLabel(y, label))
      gather_.push_back(n);
    k += static_cast<std::uint32_t>(prefix.withLabel(x, label).size());
  }
  std::sort(gather_.begin(), gather_.end());
  for (std::uint32_t n : gather_)
    pushMatches(x, n);
}

void AliasClasses::pushMatches(std::uint32_t x, std::uint32_t n) {
  if (prefix[n].target == kNone) return;
  for (std::uint32_t c : prefix.withLabel(x, prefix[n].label)) {
    if (prefix[c].target == kNone) continue;
    pairs_.emplace_back(prefix[c].target, prefix[n].target);
    if (observer) [[unlikely]] {
      keepRelations(c, n);
    }
  }
}

void AliasClasses::tellMerging(std::uint32_t x, std::uint32_t y, std::uint32_t pairs) {
  observer->merging(x, y, pairs);
}

void AliasClasses::tellPair(std::uint32_t at, std::uint32_t p, std::uint32_t q) {
  observer->pair(pairRelations_[at].first, pairRelations_[at].second, p, q);
}

// The relations of the pair just pushed, at its place.
void AliasClasses::keepRelations(std::uint32_t c, std::uint32_t n) {
  pairRelations_.resize(pairs_.size());
  pairRelations_.back() = {c, n};
}

}  // namespace aliasclasses
