// Alias classes: the dereference and field relations between access paths,
// and the classes that the assignments join, each join carried on along
// equally labelled relations of the two classes' representatives.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "absl/container/flat_hash_map.h"
#include "observer.h"
#include "path_set.h"
#include "statements.h"
#include "text_hash.h"

namespace aliasclasses {

// One relation: the step `label` ("*" or a field name, as a label number)
// leads from the element it is recorded under to `target` (NONE when the
// target text is not a path of the set).
struct Relation {
  std::uint32_t label;
  std::uint32_t target;
};

class PrefixRelations {
 public:
  // Records one relation under `element`. The first one recorded under an
  // element heads its list; each later one goes right after the head.
  void addToPrefixSet(std::uint32_t element, std::string_view label, std::uint32_t target);
  // Lays the lists out in list order once every relation is recorded.
  void build(std::uint32_t elements);
  // Frees every list, once nothing reads them any more.
  void release();

  // The relations of an element, in list order, numbered begin(e) to end(e) - 1.
  std::uint32_t begin(std::uint32_t e) const { return offsets_[e]; }
  std::uint32_t end(std::uint32_t e) const { return offsets_[e + 1]; }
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
  std::uint32_t labelNumber(std::string_view text);
  void layOut(std::uint32_t elements);
  void sortByLabel(std::uint32_t elements);

  std::vector<Recorded> recorded_;
  std::vector<std::uint32_t> offsets_;
  std::vector<Relation> relations_;
  // In each list's own places, its relation numbers ordered by label and,
  // within a label, in list order: a label's relations are found by a
  // binary search, with four bytes a relation and no index to hash.
  std::vector<std::uint32_t> byLabel_;
  absl::flat_hash_map<std::string_view, std::uint32_t, TextHash> labels_;
  std::vector<std::string_view> labelTexts_;
};

// Records, for every path in set order, the relations in which it stands.
void prefixPass(const PathSet& setB, PrefixRelations& prefix, Observer* observer = nullptr);

// The partition of the elements: union-find over element numbers, by rank
// and with path compression, with the representative of each class kept at
// its root. A root's parent entry holds kRoot and the representative; every
// other entry holds its parent.
class ClassTable {
 public:
  // At most 2^31 elements; more run out of memory (see out_of_memory.h).
  void setUp(std::uint32_t elements);
  // The representative of the class of `element`.
  std::uint32_t find(std::uint32_t element);
  // The same, leaving the table as it is.
  std::uint32_t representativeOf(std::uint32_t element) const;
  // Joins the classes of the representatives x and y; the joined class
  // keeps y as its representative, which it gives.
  std::uint32_t Union(std::uint32_t x, std::uint32_t y);
  std::uint32_t size() const { return static_cast<std::uint32_t>(parent_.size()); }
  // Frees the table, once the classes are numbered.
  void release() {
    std::vector<std::uint32_t>().swap(parent_);
    std::vector<std::uint8_t>().swap(rank_);
  }

 private:
  static constexpr std::uint32_t kRoot = 0x80000000u;
  std::uint32_t root(std::uint32_t element);
  std::vector<std::uint32_t> parent_;
  std::vector<std::uint8_t> rank_;  // of roots; never above 31
};

class AliasClasses {
 public:
  AliasClasses(const PathSet& setB, const std::vector<AssignRecord>& assignTable);

  // Class-table set-up, prefix pass, assignment merge loop.
  void run();

  // The partition: which class each path is in, and its representative.
  ClassTable equiv;
  // The dereference and field relations between the paths.
  PrefixRelations prefix;
  // Told of the prefix pass's misses and every step of the merge loop, when set.
  Observer* observer = nullptr;

 private:
  // The merge loop: each recorded assignment merges the classes of its sides.
  void mergeAssignments();
  // Joins the classes of the representatives x and y, then, for each
  // relation n of y and within that each relation c of x with the same
  // label, in list order, joins the classes of their targets when they differ.
  void merge(std::uint32_t x, std::uint32_t y);

  struct Frame {
    std::uint32_t next;  // its pairs still to take in pairs_: next to end - 1
    std::uint32_t end;
  };
  // The observer's calls, out of the way of the merge, which then saves nothing for them.
  [[gnu::cold, gnu::noinline]] void tellMerging(std::uint32_t x, std::uint32_t y,
                                                std::uint32_t pairs);
  [[gnu::cold, gnu::noinline]] void tellPair(std::uint32_t at, std::uint32_t p, std::uint32_t q);
  [[gnu::cold, gnu::noinline]] void keepRelations(std::uint32_t c, std::uint32_t n);
  void openMerge(std::uint32_t x, std::uint32_t y);
  void closeFrame();
  void collectPairs(std::uint32_t x, std::uint32_t y);
  void pushMatches(std::uint32_t x, std::uint32_t n);

  const PathSet& setB_;
  const std::vector<AssignRecord>& assignTable_;
  std::vector<Frame> frames_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;  // targets (of x's, of y's)
  // The relations of each pair, at the pair's place in pairs_, kept only for
  // an observer: written as pairs are pushed, never cut back.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairRelations_;
  std::vector<std::uint32_t> gather_;
};

}  // namespace aliasclasses
