// The trace of the merge loop.
#include "trace.h"

#include <algorithm>

#include "wording.h"

namespace aliasclasses {

namespace {

constexpr std::uint32_t kMaxIndent = 10;  // levels; deeper merges are indented no further
constexpr std::uint32_t kListed = 10;     // the largest class whose members are listed

}  // namespace

Trace::Trace(const Analysis& analysis, Diagnostics& diagnostics, TextOut& out)
    : setB_(analysis.setB()),
      prefix_(analysis.classes().prefix),
      records_(analysis.statements().assignTable()),
      diagnostics_(diagnostics),
      provenance_(diagnostics.provenance()),
      say_(PutTo{&out}) {
  diagnostics.follow = this;
}

// The set is complete once the merge loop starts.
void Trace::setUp() {
  sizes_.assign(setB_.size(), 1);
  ring_.resize(setB_.size());
  for (std::uint32_t e = 0; e < setB_.size(); ++e)
    ring_[e] = e;
}

void Trace::assignmentMerge(std::size_t record, std::uint32_t j, std::uint32_t k) {
  if (sizes_.empty()) setUp();
  const AssignRecord& r = records_[record];
  say(record + 1, ". (", Quoted{diagnostics_.sideText(record, false)}, ", ",
      Quoted{diagnostics_.sideText(record, true)}, ") at line ",
      diagnostics_.position(diagnostics_.recordAt(record)).line, ": ");
  if (j == NONE) {
    notAPath(record, r);
    say("\n");
    return;
  }
  say("lookups ", path(j), " and ", path(k), j == k ? ": one class already, no merge.\n" : "; ");
}

void Trace::side(std::string_view which, std::string_view text) {
  say("the ", which, " side ");
  if (text.empty()) {
    say("is empty");
  } else {
    say(Quoted{text}, " is not an access path");
  }
}

void Trace::notAPath(std::size_t record, const AssignRecord& r) {
  if (r.lhs == NONE) side("left", diagnostics_.sideText(record, false));
  if (r.lhs == NONE && r.rhs == NONE) say(" and ");
  if (r.rhs == NONE) side("right", diagnostics_.sideText(record, true));
  say(": no merge.");
}

void Trace::pair(std::uint32_t c, std::uint32_t n, std::uint32_t p, std::uint32_t q) {
  const std::uint32_t from = provenance_.joinOfPair(c);
  const std::uint32_t depth = std::min(provenance_.joins()[from].depth + 1, kMaxIndent);
  const Join& merged = provenance_.joins()[from];
  say(std::string(3 * depth, ' '), "Pair ", RelationOf{setB_, prefix_, n}, " of [", path(merged.y),
      "] with ", RelationOf{setB_, prefix_, c}, " of [", path(merged.x), "]: lookups ", path(p),
      " and ", path(q), p == q ? ", one class already.\n" : "; ");
}

void Trace::merging(std::uint32_t x, std::uint32_t y) {
  const auto id = provenance_.joins().size();
  say("merge(", x, ", ", y, ") [join ", id, "]: ");
  takers(x);
  say(" ", path(y), ".");
  lists(x, y);
  say("\n");
  join(x, y);
}

// "0 'p' takes" or "0 'p' and 2 '&x' take": the members of x's class, in
// index order; "the 12 paths of the class of 0 'p' take" for a large class.
void Trace::takers(std::uint32_t x) {
  if (sizes_[x] > kListed) {
    return say("the ", sizes_[x], " paths of the class of ", path(x), " take");
  }
  std::vector<std::uint32_t> m = {x};
  for (std::uint32_t e = ring_[x]; e != x; e = ring_[e])
    m.push_back(e);
  std::sort(m.begin(), m.end());
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (i > 0) say(i + 1 == m.size() ? " and " : ", ");
    say(path(m[i]));
  }
  say(m.size() == 1 ? " takes" : " take");
}

void Trace::lists(std::uint32_t x, std::uint32_t y) {
  const bool xEmpty = prefix_.list(x).empty(), yEmpty = prefix_.list(y).empty();
  if (xEmpty && yEmpty) return say(" Both lists are empty.");
  if (xEmpty || yEmpty) {
    return say(" The list of [", path(xEmpty ? x : y), "] is empty: no pair.");
  }
  if (anyPair(x, y)) return;
  say(" No relation of [", path(y), "] matches one of [", path(x), "]: no pair.");
}

// Whether the merge of x and y will look at any pair, as the merge collects them.
bool Trace::anyPair(std::uint32_t x, std::uint32_t y) const {
  for (std::uint32_t n = prefix_.begin(y); n < prefix_.end(y); ++n) {
    if (prefix_[n].target == NONE) continue;
    for (std::uint32_t c : prefix_.withLabel(x, prefix_[n].label))
      if (prefix_[c].target != NONE) return true;
  }
  return false;
}

// The members of x's class join those of y's.
void Trace::join(std::uint32_t x, std::uint32_t y) {
  sizes_[y] += sizes_[x];
  std::swap(ring_[x], ring_[y]);
}

}  // namespace aliasclasses
