// Provenance of the classes: why each join happened, kept as the merges run.
//
// Every Union is a join of two paths, a and b: the two sides of an
// assignment, or the targets of two equally labelled relations of the two
// representatives that an earlier join merged. The joins form a forest over
// the paths (each one links two classes that were apart), so two paths of
// one class are linked by exactly one chain of joins. The forest is kept
// with parent links; a join re-roots the smaller of its two trees at its
// own path before linking it, so that the chain between two paths is found
// by climbing from both ends, at a cost that follows the chain.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/alias_classes.h"
#include "aliasclasses/chain_step.h"
#include "text/chunked_vector.h"
#include "core/path_set.h"
#include "core/statements.h"

namespace aliasclasses {

// Its two paths are told by its cause (Provenance::a and b): the sides of
// its assignment, or the targets of the two relations it was carried along.
struct Join {
  std::uint32_t x = kNone, y = kNone;  // the representatives merged: x's class takes y
  std::uint32_t record = kNone;        // the assignment record that caused it, or kNone
  std::uint32_t from = kNone;          // the join it was carried from, or kNone
  std::uint32_t c = kNone,
                n = kNone;  // the relations (of from's x, of from's y) it was carried along
  std::uint32_t depth = 0;  // 0 for an assignment's own join
};

class Provenance {
 public:
  // Without `forest`, only the joins are kept, and chains cannot be asked for.
  Provenance(const PathSet& setB, const PrefixRelations& prefix,
             const AssignTable& records, bool forest = true);

  // The merge loop's events, in the order the loop makes them.
  void assignment(std::size_t record, std::uint32_t j, std::uint32_t k);
  void pair(std::uint32_t c, std::uint32_t n);
  void merging(std::uint32_t x, std::uint32_t y);

  const ChunkedVector<Join>& joins() const { return joins_; }
  // The paths a join joins.
  std::uint32_t a(const Join& j) const {
    return j.record != kNone ? records_[j.record].lhs : prefix_[j.c].target;
  }
  std::uint32_t b(const Join& j) const {
    return j.record != kNone ? records_[j.record].rhs : prefix_[j.n].target;
  }
  // The join that the record's own merge made, or kNone.
  std::uint32_t joinOfRecord(std::size_t record) const;
  // The element that the relation `r` is recorded under.
  std::uint32_t owner(std::uint32_t r) const { return prefix_.owner(r); }
  // The size of the class whose representative is `rep`, as far as the
  // merges have gone.
  std::uint32_t classSize(std::uint32_t rep) const { return classSize_[rep]; }
  // The join whose pairs a merge is now looking at, when it looks at relation c.
  std::uint32_t joinOfPair(std::uint32_t c) const { return takerJoin_[owner(c)]; }

  // The forest, when it is kept: a path's parent, and the join that links
  // them (the parent is the join's other path); kNone for a root.
  std::uint32_t parent(std::uint32_t path) const { return ready_ ? parent_[path] : kNone; }
  std::uint32_t joinToParent(std::uint32_t path) const { return ready_ ? via_[path] : kNone; }

  // The steps from a to b, two paths of one class; empty when a is b.
  std::vector<ChainStep> chain(std::uint32_t a, std::uint32_t b) const;
  // For each member of a's class but a, in breadth-first order from a: the
  // step from it to its neighbour on its chain to a.
  std::vector<ChainStep> tree(std::uint32_t a, std::span<const std::uint32_t> members) const;
  // The earlier joins that carried joins among `steps` come from, followed
  // back to the assignments that started them, in join order; joins of
  // `steps` themselves are left out.
  std::vector<std::uint32_t> sources(std::span<const ChainStep> steps) const;

 private:
  void setUp();
  void reroot(std::uint32_t path);
  ChainStep stepToParent(std::uint32_t child) const;

  const PathSet& setB_;
  const PrefixRelations& prefix_;
  const AssignTable& records_;
  bool forest_;
  bool ready_ = false;
  Join pending_;
  ChunkedVector<Join> joins_;
  std::vector<std::uint32_t> joinOfRecord_;
  std::vector<std::uint32_t> takerJoin_;  // the join in which a representative was taken
  std::vector<std::uint32_t> classSize_;  // by representative, as far as the merges have gone
  std::vector<std::uint32_t> parent_;     // the forest: a path's parent, or kNone
  std::vector<std::uint32_t> via_;        // the join that links a path to its parent
};

}  // namespace aliasclasses
