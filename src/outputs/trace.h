// The trace of the assignment merge loop: one line per assignment of the
// table and one per pair of relations a merge looks at, in the words used
// for merges throughout ("merge(0, 2): 0 takes 2", "0 and 2 take 5"), with
// the path beside each index. A pair line is indented by the depth of the
// merge it belongs to. The members that take a representative are listed
// while their class is small; a larger class is named by its size, so that
// the trace stays in proportion to the merges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "alias_classes.h"
#include "diagnostics.h"
#include "provenance.h"
#include "statement_watch.h"
#include "text_out.h"

namespace aliasclasses {

class Trace {
 public:
  Trace(const PathSet& setB, const PrefixRelations& prefix, const std::vector<AssignRecord>& records,
        const StatementWatch& statements, const Provenance& provenance, TextOut& out);

  // The merge loop's events; merging() comes after the provenance has
  // recorded the join.
  void assignment(std::size_t record, std::uint32_t j, std::uint32_t k);
  void pair(std::uint32_t c, std::uint32_t n, std::uint32_t p, std::uint32_t q);
  void merging(std::uint32_t x, std::uint32_t y);

 private:
  std::string path(std::uint32_t e) const;
  std::string relation(std::uint32_t r) const;
  std::string takers(std::uint32_t x) const;
  std::string lists(std::uint32_t x, std::uint32_t y) const;
  std::string notAPath(const AssignRecord& r, const SeenAssignment& seen) const;
  bool anyPair(std::uint32_t x, std::uint32_t y) const;
  void join(std::uint32_t x, std::uint32_t y);

  const PathSet& setB_;
  const PrefixRelations& prefix_;
  const std::vector<AssignRecord>& records_;
  const StatementWatch& statements_;
  const Provenance& provenance_;
  TextOut& out_;
  std::vector<std::vector<std::uint32_t>> members_;  // by representative, while the class is small
  std::vector<std::uint32_t> sizes_;                 // by representative
};

// A trace of the merge loop of the analysis that `diagnostics` records,
// written to `out` as the loop runs.
class TraceOf {
 public:
  TraceOf(Diagnostics& diagnostics, Analysis& analysis, TextOut& out);
  TraceOf(const TraceOf&) = delete;
  TraceOf& operator=(const TraceOf&) = delete;

 private:
  Trace trace_;
  ClassWatch watch_;
};

}  // namespace aliasclasses
