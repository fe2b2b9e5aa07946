// The dereference and field relations between access paths: for each path,
// the "*" and field steps that lead from it to other paths, laid out path by
// path once every relation is recorded.
#pragma once

#include <cassert>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "text/chunked_vector.h"

#include "core/observer.h"
#include "core/path_set.h"
#include "text/text_hash.h"

namespace aliasclasses {

// One relation: the step `label` ("*" or a field name, as a label number)
// leads from the element it is recorded under to `target` (kNone when the
// target text is not a path of the set).
struct Relation {
  std::uint32_t label;
  std::uint32_t target;
};

// Recorded, then built, then read; the readers assert that it is built.
class PrefixRelations {
 public:
  // Records one relation under `element`. The first one recorded under an
  // element heads its list; each later one goes right after the head.
  void addToPrefixSet(std::uint32_t element, std::string_view label, std::uint32_t target);
  // The number of a label, given to it now when it is new; and the same
  // as addToPrefixSet(), for a label so numbered.
  std::uint32_t labelNumber(std::string_view text);
  void addNumbered(std::uint32_t element, Relation relation) {
    assert(!built_ && relation.label < labelTexts_.size());
    recorded_.push_back({element, relation});
  }
  // Lays the lists out in list order once every relation is recorded.
  void build(std::uint32_t elements);
  // Frees every list, once nothing reads them any more.
  void release();

  // The relations of an element, in list order, numbered begin(e) to end(e) - 1.
  std::uint32_t begin(std::uint32_t e) const {
    assert(built_);
    return offsets_[e];
  }
  std::uint32_t end(std::uint32_t e) const {
    assert(built_);
    return offsets_[e + 1];
  }
  const Relation& operator[](std::uint32_t r) const { return relations_[r]; }
  std::span<const Relation> list(std::uint32_t e) const;
  // The relation at place k of the label order; list e has places begin(e)
  // to end(e) - 1 there too.
  std::uint32_t byLabel(std::uint32_t k) const { return byLabel_[k]; }
  // The relations of `e` with `label`, in list order.
  std::span<const std::uint32_t> withLabel(std::uint32_t e, std::uint32_t label) const;
  std::string_view labelText(std::uint32_t label) const { return labelTexts_[label]; }
  // Label numbers run from 0 to labelCount() - 1.
  std::uint32_t labelCount() const { return static_cast<std::uint32_t>(labelTexts_.size()); }
  // The element that relation r is recorded under.
  std::uint32_t owner(std::uint32_t r) const;

 private:
  struct Recorded {
    std::uint32_t element;
    Relation relation;
  };
  void layOut(std::uint32_t elements);
  void sortByLabel(std::uint32_t elements);

  bool built_ = false;

  // In chunks: the largest table of the merges, no copy of it as it grows.
  ChunkedVector<Recorded> recorded_;
  std::vector<std::uint32_t> offsets_;
  std::vector<Relation> relations_;
  // In each list's own places, its relation numbers ordered by label and,
  // within a label, in list order: a label's relations are found by a
  // binary search, with four bytes a relation and no index to hash.
  std::vector<std::uint32_t> byLabel_;
  HashMap<std::string_view, std::uint32_t, TextHash> labels_;
  std::vector<std::string_view> labelTexts_;
};

// Records, for every path in set order, the relations in which it stands.
// With `threads` above one, the paths are taken apart and their bases
// looked up on that many threads at once, a block of paths at a time, each
// thread a stretch of the block with its labels numbered in its own order;
// the calling thread records the stretches in set order, renumbering the
// labels as it goes, and tells the observer of the steps not recorded:
// the same relations, labels and calls.
void prefixPass(const PathSet& setB, PrefixRelations& prefix, Observer* observer = nullptr,
                unsigned threads = 1);

}  // namespace aliasclasses
