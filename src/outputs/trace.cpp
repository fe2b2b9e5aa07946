// The trace of the merge loop.
#include "outputs/trace.h"

#include <algorithm>
#include <string>

#include "outputs/warning_text.h"
#include "outputs/wording.h"

namespace aliasclasses {

namespace {

constexpr std::uint32_t kMaxIndent = 10;  // levels; deeper merges are indented no further
constexpr std::uint32_t kListed = 10;     // the largest class whose members are listed

}  // namespace

// The set is complete once the merge loop starts.
void Trace::setUp(std::uint32_t paths) {
  ring_.resize(paths);
  for (std::uint32_t e = 0; e < paths; ++e)
    ring_[e] = e;
}

void Trace::assignmentMerge(const Result& r, RecordId record, PathId j, PathId k) {
  if (ring_.empty()) setUp(r.pathCount());
  say(record + 1, ". (", Quoted{r.recordText(record, false)}, ", ",
      Quoted{r.recordText(record, true)}, ") at line ", r.position(r.recordAt(record)).line, ": ");
  if (j == kNone) {
    notAPath(r, record);
    say("\n");
    return;
  }
  say("lookups ", NumberedPath{r, j}, " and ", NumberedPath{r, k},
      j == k ? ": one class already, no merge.\n" : "; ");
}

void Trace::side(std::string_view which, std::string_view text) {
  say("the ", which, " side ");
  saySideIsNoPath(text, [this](std::string_view piece) { say(piece); });
}

void Trace::notAPath(const Result& r, std::size_t record) {
  const bool left = r.recordPath(record, false) == kNone;
  const bool right = r.recordPath(record, true) == kNone;
  if (left) side("left", r.recordText(record, false));
  if (left && right) say(" and ");
  if (right) side("right", r.recordText(record, true));
  say(": no merge.");
}

void Trace::pair(const Result& r, RelationId c, RelationId n, PathId p, PathId q) {
  const Result::Join merged = r.join(r.joinOfPair(c));
  const std::uint32_t depth = std::min(merged.depth + 1, kMaxIndent);
  say(std::string(3 * depth, ' '), "Pair ", RelationOf{r, n}, " of [", NumberedPath{r, merged.y},
      "] with ", RelationOf{r, c}, " of [", NumberedPath{r, merged.x}, "]: lookups ",
      NumberedPath{r, p}, " and ", NumberedPath{r, q}, p == q ? ", one class already.\n" : "; ");
}

void Trace::merging(const Result& r, PathId x, PathId y, std::uint32_t pairs) {
  say("merge(", x, ", ", y, ") [join ", r.joinCount(), "]: ");
  takers(r, x);
  say(" ", NumberedPath{r, y}, ".");
  lists(r, x, y, pairs);
  say("\n");
  join(x, y);
}

// "0 'p' takes" or "0 'p' and 2 '&x' take": the members of x's class, in
// index order; "the 12 paths of the class of 0 'p' take" for a large class.
void Trace::takers(const Result& r, std::uint32_t x) {
  if (r.classSizeSoFar(x) > kListed) {
    return say("the ", r.classSizeSoFar(x), " paths of the class of ", NumberedPath{r, x}, " take");
  }
  std::vector<std::uint32_t> m = {x};
  for (std::uint32_t e = ring_[x]; e != x; e = ring_[e])
    m.push_back(e);
  std::sort(m.begin(), m.end());
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (i > 0) say(i + 1 == m.size() ? " and " : ", ");
    say(NumberedPath{r, m[i]});
  }
  say(m.size() == 1 ? " takes" : " take");
}

void Trace::lists(const Result& r, std::uint32_t x, std::uint32_t y, std::uint32_t pairs) {
  const bool xEmpty = r.firstRelation(x) == r.firstRelation(x + 1);
  const bool yEmpty = r.firstRelation(y) == r.firstRelation(y + 1);
  if (xEmpty && yEmpty) return say(" Both lists are empty.");
  if (xEmpty || yEmpty) {
    return say(" The list of [", NumberedPath{r, xEmpty ? x : y}, "] is empty: no pair.");
  }
  if (pairs > 0) return;
  say(" No relation of [", NumberedPath{r, y}, "] matches one of [", NumberedPath{r, x},
      "]: no pair.");
}

// The members of x's class join those of y's.
void Trace::join(std::uint32_t x, std::uint32_t y) { std::swap(ring_[x], ring_[y]); }

}  // namespace aliasclasses
