// Provenance of the classes.
#include "record/provenance.h"

#include <algorithm>

#include "text/hash_tables.h"

namespace aliasclasses {

namespace {

// One end's climb towards the root of its tree: the paths passed, and where
// on the climb each one was.
struct Climb {
  std::vector<std::uint32_t> path;
  HashMap<std::uint32_t, std::size_t> at;
};

}  // namespace

Provenance::Provenance(const PathSet& setB, const PrefixRelations& prefix,
                       const AssignTable& records, bool forest)
    : setB_(setB), prefix_(prefix), records_(records), forest_(forest) {}

// The set and the table are complete once the merge loop starts.
void Provenance::setUp() {
  const std::uint32_t n = setB_.size();
  joinOfRecord_.assign(records_.size(), kNone);
  takerJoin_.assign(n, kNone);
  classSize_.assign(n, 1);
  if (forest_) {
    parent_.assign(n, kNone);
    via_.assign(n, kNone);
  }
  ready_ = true;
}

void Provenance::assignment(std::size_t record, std::uint32_t, std::uint32_t) {
  if (!ready_) setUp();
  pending_ = Join{};
  pending_.record = static_cast<std::uint32_t>(record);
}

void Provenance::pair(std::uint32_t c, std::uint32_t n) {
  pending_ = Join{};
  pending_.from = joinOfPair(c);
  pending_.c = c;
  pending_.n = n;
  pending_.depth = joins_[pending_.from].depth + 1;
}

void Provenance::merging(std::uint32_t x, std::uint32_t y) {
  const auto id = static_cast<std::uint32_t>(joins_.size());
  Join j = pending_;
  j.x = x;
  j.y = y;
  joins_.push_back(j);
  if (j.record != kNone) joinOfRecord_[j.record] = id;
  takerJoin_[x] = id;
  const bool xSmaller = classSize_[x] <= classSize_[y];
  classSize_[y] += classSize_[x];
  if (!forest_) return;
  // a is in the class of x and b in that of y: the smaller tree is re-rooted
  // at its own path and hung under the other path.
  const std::uint32_t child = xSmaller ? a(j) : b(j);
  reroot(child);
  parent_[child] = xSmaller ? b(j) : a(j);
  via_[child] = id;
}

// Turns the links on the way from `path` to its root round, so that `path`
// becomes the root.
void Provenance::reroot(std::uint32_t path) {
  std::uint32_t previous = kNone, previousVia = kNone;
  for (std::uint32_t p = path; p != kNone;) {
    const std::uint32_t up = parent_[p], upVia = via_[p];
    parent_[p] = previous;
    via_[p] = previousVia;
    previous = p;
    previousVia = upVia;
    p = up;
  }
}

std::uint32_t Provenance::joinOfRecord(std::size_t record) const {
  return record < joinOfRecord_.size() ? joinOfRecord_[record] : kNone;
}

ChainStep Provenance::stepToParent(std::uint32_t child) const {
  return {PathId(child), PathId(parent_[child]), JoinId(via_[child])};
}

std::vector<ChainStep> Provenance::chain(std::uint32_t a, std::uint32_t b) const {
  if (a == b || !ready_) return {};
  Climb ends[2];
  ends[0].path = {a};
  ends[0].at = {{a, 0}};
  ends[1].path = {b};
  ends[1].at = {{b, 0}};
  std::uint32_t meet = kNone;
  // The two ends climb in turn until one reaches a path the other passed.
  for (bool moved = true; meet == kNone && moved;) {
    moved = false;
    for (int side = 0; side < 2 && meet == kNone; ++side) {
      Climb& self = ends[side];
      const std::uint32_t up = parent_[self.path.back()];
      if (up == kNone) continue;
      moved = true;
      self.at.emplace(up, self.path.size());
      self.path.push_back(up);
      if (ends[1 - side].at.contains(up)) meet = up;
    }
  }
  std::vector<ChainStep> steps;
  if (meet == kNone) return steps;
  const std::size_t upFromA = ends[0].at.find(meet)->second,
                    upFromB = ends[1].at.find(meet)->second;
  for (std::size_t i = 0; i < upFromA; ++i)
    steps.push_back(stepToParent(ends[0].path[i]));
  for (std::size_t i = upFromB; i > 0; --i) {
    const ChainStep down = stepToParent(ends[1].path[i - 1]);
    steps.push_back({down.to, down.from, down.join});
  }
  return steps;
}

// Breadth first over the forest from a, each path's parent before its
// children, the children in set order. A path's place among the members
// comes from a table by element, and the children of each member are laid
// out one list after another (as the relations are). The queue of the walk
// is the steps themselves: each step's `from` is the member it reached.
std::vector<ChainStep> Provenance::tree(std::uint32_t a,
                                        std::span<const std::uint32_t> members) const {
  std::vector<std::uint32_t> place(members.empty() ? 0 : std::size_t{members.back()} + 1);
  for (std::uint32_t k = 0; k < members.size(); ++k)
    place[members[k]] = k;
  std::vector<std::uint32_t> first(members.size() + 1, 0), children(members.size());
  for (std::uint32_t m : members)
    if (parent_[m] != kNone) ++first[place[parent_[m]] + 1];
  for (std::size_t k = 1; k < first.size(); ++k)
    first[k] += first[k - 1];
  std::vector<std::uint32_t> filled(first.begin(), first.end() - 1);
  for (std::uint32_t m : members)
    if (parent_[m] != kNone) children[filled[place[parent_[m]]]++] = m;
  std::vector<std::uint32_t>().swap(filled);
  std::vector<ChainStep> steps;
  std::vector<bool> reached(members.size());
  reached[place[a]] = true;
  auto reach = [&](std::uint32_t next, std::uint32_t from, std::uint32_t join) {
    if (reached[place[next]]) return;
    reached[place[next]] = true;
    steps.push_back({PathId(next), PathId(from), JoinId(join)});
  };
  for (std::size_t head = 0; head <= steps.size(); ++head) {
    const std::uint32_t p = head == 0 ? a : steps[head - 1].from.value(), k = place[p];
    if (parent_[p] != kNone) reach(parent_[p], p, via_[p]);
    for (std::uint32_t c = first[k]; c < first[k + 1]; ++c)
      reach(children[c], p, via_[children[c]]);
  }
  return steps;
}

// Joins are marked in tables of one bit a join: a class may hold every path.
std::vector<std::uint32_t> Provenance::sources(std::span<const ChainStep> steps) const {
  std::vector<bool> inSteps(joins_.size()), walked(joins_.size());
  for (const ChainStep& s : steps)
    inSteps[s.join] = true;
  std::vector<std::uint32_t> out;
  for (const ChainStep& s : steps) {
    for (std::uint32_t j = joins_[s.join].from; j != kNone; j = joins_[j].from) {
      if (walked[j]) break;  // and so were the joins before it
      walked[j] = true;
      if (!inSteps[j]) out.push_back(j);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace aliasclasses
