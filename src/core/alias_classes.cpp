// Alias classes.
#include "alias_classes.h"

#include <algorithm>
#include <new>

#include "out_of_memory.h"

namespace aliasclasses {

namespace {

// One or two delimiter bytes, as strtok takes a set of them.
struct Delimiters {
  char a, b;
  bool operator()(char c) const { return c == a || c == b; }
};

// The first position from `from` on whose byte is a delimiter (or, with
// `is` false, is not one); the size of the text when there is none.
std::size_t skipTo(std::string_view text, std::size_t from, Delimiters d, bool is) {
  while (from < text.size() && d(text[from]) != is)
    ++from;
  return from;
}

// The first two tokens of `text` split at the delimiters, as strtok gives
// them, and what is left of the text once the first token is cut off at the
// delimiter after it.
struct Split {
  std::string_view first, second, rest;
  bool two = false;
};

Split split(std::string_view text, Delimiters d) {
  Split s;
  s.rest = text;
  const std::size_t a = skipTo(text, 0, d, false);
  if (a == text.size()) return s;
  const std::size_t aEnd = skipTo(text, a, d, true);
  s.first = text.substr(a, aEnd - a);
  if (aEnd == text.size()) return s;
  s.rest = text.substr(0, aEnd);
  const std::size_t b = skipTo(text, aEnd + 1, d, false);
  if (b == text.size()) return s;
  s.second = text.substr(b, skipTo(text, b, d, true) - b);
  s.two = true;
  return s;
}

}  // namespace

std::uint32_t PrefixRelations::labelNumber(std::string_view text) {
  auto [it, added] = labels_.try_emplace(text, static_cast<std::uint32_t>(labelTexts_.size()));
  if (added) labelTexts_.push_back(text);
  return it->second;
}

void PrefixRelations::addToPrefixSet(std::uint32_t element, std::string_view label,
                                     std::uint32_t target) {
  recorded_.push_back({element, Relation{labelNumber(label), target}});
}

// Relations are laid out element by element, so the owner of r is the last
// element whose relations begin at or before r.
std::uint32_t PrefixRelations::owner(std::uint32_t r) const {
  std::uint32_t low = 0, high = static_cast<std::uint32_t>(offsets_.size() - 1);
  while (high - low > 1) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (begin(mid) <= r) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return low;
}

void PrefixRelations::build(std::uint32_t elements) {
  layOut(elements);
  std::vector<Recorded>().swap(recorded_);  // assigning {} would keep the capacity
  sortByLabel(elements);
}

// Lists are laid out one after another in element order. Within a list the
// head is the first relation recorded and the others follow newest first.
// The counts go two places up, so that after the sums offsets_[e + 1] is
// where list e begins; filling moves it on to where the list ends, which is
// where list e + 1 begins.
void PrefixRelations::layOut(std::uint32_t elements) {
  offsets_.assign(std::size_t{elements} + 2, 0);
  for (const Recorded& r : recorded_)
    ++offsets_[r.element + 2];
  for (std::size_t e = 2; e < offsets_.size(); ++e)
    offsets_[e] += offsets_[e - 1];
  relations_.resize(recorded_.size());
  for (const Recorded& r : recorded_)
    relations_[offsets_[r.element + 1]++] = r.relation;
  offsets_.pop_back();
  for (std::uint32_t e = 0; e < elements; ++e)
    if (end(e) - begin(e) > 2)
      std::reverse(relations_.begin() + begin(e) + 1, relations_.begin() + end(e));
}

void PrefixRelations::sortByLabel(std::uint32_t elements) {
  byLabel_.resize(relations_.size());
  for (std::uint32_t r = 0; r < byLabel_.size(); ++r)
    byLabel_[r] = r;
  auto byLabel = [this](std::uint32_t a, std::uint32_t b) {
    return relations_[a].label < relations_[b].label;
  };
  for (std::uint32_t e = 0; e < elements; ++e)
    if (end(e) - begin(e) > 1)
      std::stable_sort(byLabel_.begin() + begin(e), byLabel_.begin() + end(e), byLabel);
}

std::span<const std::uint32_t> PrefixRelations::withLabel(std::uint32_t e,
                                                          std::uint32_t label) const {
  const auto first = byLabel_.begin() + begin(e), last = byLabel_.begin() + end(e);
  const auto lower = std::partition_point(
      first, last, [&](std::uint32_t r) { return relations_[r].label < label; });
  const auto upper = std::partition_point(
      lower, last, [&](std::uint32_t r) { return relations_[r].label == label; });
  return {lower, upper};
}

void PrefixRelations::release() {
  std::vector<std::uint32_t>().swap(offsets_);
  std::vector<Relation>().swap(relations_);
  std::vector<std::uint32_t>().swap(byLabel_);
  decltype(labels_)().swap(labels_);
  std::vector<std::string_view>().swap(labelTexts_);
}

std::span<const Relation> PrefixRelations::list(std::uint32_t e) const {
  return {relations_.data() + begin(e), end(e) - begin(e)};
}

// Four tests per path, each of which may record one relation:
//   '&x'  : "*" from '&x' itself to 'x';
//   '*p'  : "*" from 'p' to '*p';
//   'p->f': 'f' from 'p' to 'p->f' (split at '-' and '>');
//   's.f' : 'f' from 's' to 's.f' (split at '.', in what the test before left).
// A base or a second token that is missing records nothing.
void prefixPass(const PathSet& setB, PrefixRelations& prefix, Observer* observer) {
  for (std::uint32_t i = 0; i < setB.size(); ++i) {
    const std::string_view path = setB[i];
    // Records the step `label` from `base` to path i, when base is a path.
    auto recordUnder = [&](std::string_view base, std::string_view label, bool found) {
      if (std::uint32_t b = found ? setB.find(base) : NONE; b != NONE) {
        prefix.addToPrefixSet(b, label, i);
      } else if (observer) [[unlikely]] {
        observer->relationNotRecorded(i, base, label);
      }
    };
    std::string_view work = path;
    if (path.front() == '&') prefix.addToPrefixSet(i, "*", setB.find(path.substr(1)));
    if (path.front() == '*') recordUnder(path.substr(1), "*", true);
    if (work.find('-') != std::string_view::npos) {
      const Split s = split(work, {'-', '>'});
      work = s.rest;
      recordUnder(s.first, s.second, s.two);
    }
    if (work.find('.') != std::string_view::npos) {
      const Split s = split(work, {'.', '.'});
      recordUnder(s.first, s.second, s.two);
    }
  }
  // The lookups by text are over once the relations are recorded, and the
  // lists are laid out without them; a later question by text makes them anew.
  setB.releaseLookups();
  prefix.build(setB.size());
}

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
  parent_[b] = kRoot | y;
  return y;
}

AliasClasses::AliasClasses(const PathSet& setB, const std::vector<AssignRecord>& assignTable)
    : setB_(setB), assignTable_(assignTable) {}

void AliasClasses::run() {
  prefixPass(setB_, prefix, observer);
  equiv.setUp(setB_.size());
  mergeAssignments();
}

// The class of each left side takes the representative of its right side's.
// An observer, when there is one, is told of every assignment.
void AliasClasses::mergeAssignments() {
  for (std::size_t i = 0; i < assignTable_.size(); ++i) {
    const AssignRecord& a = assignTable_[i];
    if (a.lhs == NONE || a.rhs == NONE) {
      if (observer) [[unlikely]] {
        observer->assignmentMerge(i, NONE, NONE);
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
  if (prefix[n].target == NONE) return;
  for (std::uint32_t c : prefix.withLabel(x, prefix[n].label)) {
    if (prefix[c].target == NONE) continue;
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
