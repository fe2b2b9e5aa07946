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
      out_(out) {
  diagnostics.follow = this;
}

// "3 'q'": an element and its path.
std::string Trace::path(std::uint32_t e) const { return cat(e, " ", quoted(setB_[e])); }

std::string Trace::relation(std::uint32_t r) const { return relationText(setB_, prefix_, r); }

// The set is complete once the merge loop starts.
void Trace::setUp() {
  sizes_.assign(setB_.size(), 1);
  ring_.resize(setB_.size());
  for (std::uint32_t e = 0; e < setB_.size(); ++e) ring_[e] = e;
}

void Trace::assignmentMerge(std::size_t record, std::uint32_t j, std::uint32_t k) {
  if (sizes_.empty()) setUp();
  const AssignRecord& r = records_[record];
  const std::string head = cat(record + 1, ". (", quoted(diagnostics_.sideText(record, false)), ", ",
                               quoted(diagnostics_.sideText(record, true)), ") at line ",
                               diagnostics_.position(diagnostics_.recordAt(record)).line, ": ");
  if (j == NONE) {
    out_.put(cat(head, notAPath(record, r), "\n"));
    return;
  }
  out_.put(cat(head, "lookups ", path(j), " and ", path(k), j == k ? ": one class already, no merge.\n" : "; "));
}

std::string Trace::notAPath(std::size_t record, const AssignRecord& r) const {
  auto side = [](std::string_view which, std::string_view text) {
    return cat("the ", which, " side ", text.empty() ? "is empty" : cat(quoted(text), " is not an access path"));
  };
  std::string text;
  if (r.lhs == NONE) text = side("left", diagnostics_.sideText(record, false));
  if (r.lhs == NONE && r.rhs == NONE) text += " and ";
  if (r.rhs == NONE) text += side("right", diagnostics_.sideText(record, true));
  return cat(text, ": no merge.");
}

void Trace::pair(std::uint32_t c, std::uint32_t n, std::uint32_t p, std::uint32_t q) {
  const std::uint32_t from = provenance_.joinOfPair(c);
  const std::uint32_t depth = std::min(provenance_.joins()[from].depth + 1, kMaxIndent);
  const Join& merged = provenance_.joins()[from];
  out_.put(cat(std::string(3 * depth, ' '), "Pair ", relation(n), " of [", path(merged.y), "] with ", relation(c),
               " of [", path(merged.x), "]: lookups ", path(p), " and ", path(q),
               p == q ? ", one class already.\n" : "; "));
}

void Trace::merging(std::uint32_t x, std::uint32_t y) {
  const auto id = provenance_.joins().size();
  out_.put(cat("merge(", x, ", ", y, ") [join ", id, "]: ", takers(x), " ", path(y), ".", lists(x, y), "\n"));
  join(x, y);
}

// "0 'p' takes" or "0 'p' and 2 '&x' take": the members of x's class, in
// index order; "the 12 paths of the class of 0 'p' take" for a large class.
std::string Trace::takers(std::uint32_t x) const {
  if (sizes_[x] > kListed) return cat("the ", sizes_[x], " paths of the class of ", path(x), " take");
  std::vector<std::uint32_t> m = {x};
  for (std::uint32_t e = ring_[x]; e != x; e = ring_[e]) m.push_back(e);
  std::sort(m.begin(), m.end());
  std::string text;
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (i > 0) text += i + 1 == m.size() ? " and " : ", ";
    text += path(m[i]);
  }
  text += m.size() == 1 ? " takes" : " take";
  return text;
}

std::string Trace::lists(std::uint32_t x, std::uint32_t y) const {
  const bool xEmpty = prefix_.list(x).empty(), yEmpty = prefix_.list(y).empty();
  if (xEmpty && yEmpty) return " Both lists are empty.";
  if (xEmpty) return cat(" The list of [", path(x), "] is empty: no pair.");
  if (yEmpty) return cat(" The list of [", path(y), "] is empty: no pair.");
  if (!anyPair(x, y)) return cat(" No relation of [", path(y), "] matches one of [", path(x), "]: no pair.");
  return "";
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
