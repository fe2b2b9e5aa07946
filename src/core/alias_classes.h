// The merge loop: the classes that the assignments join, each join carried
// on along equally labelled relations of the two classes' representatives.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/class_table.h"
#include "core/observer.h"
#include "core/path_set.h"
#include "core/prefix_relations.h"
#include "core/statements.h"

namespace aliasclasses {

class AliasClasses {
 public:
  AliasClasses(const PathSet& setB, const AssignTable& assignTable);

  // Class-table set-up, prefix pass, assignment merge loop.
  void run();

  // The partition: which class each path is in, and its representative.
  ClassTable equiv;
  // The dereference and field relations between the paths.
  PrefixRelations prefix;
  // Told of the prefix pass's misses and every step of the merge loop, when set.
  Observer* observer = nullptr;
  // The threads the prefix pass may look up on.
  unsigned threads = 1;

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
  const AssignTable& assignTable_;
  std::vector<Frame> frames_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;  // targets (of x's, of y's)
  // The relations of each pair, at the pair's place in pairs_, kept only for
  // an observer: written as pairs are pushed, never cut back.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairRelations_;
  std::vector<std::uint32_t> gather_;
};

}  // namespace aliasclasses
