// The --explain answers, from the provenance recorded while the merges ran.
//
// For two paths: whether they are in one class and, when they are, the chain
// of joins that links them, each named with its cause (an assignment, with
// its text and line, or a join carried from an earlier join along two
// equally labelled relations), then the earlier joins that the carried ones
// came from, back to the assignments that started them. For one path: its
// class and, for every other member, the join that links it to its
// neighbour on its chain to that path, so that each member's chain can be
// followed line by line.
#pragma once

#include <string>

#include "analysis.h"
#include "diagnostics.h"
#include "text_out.h"

namespace aliasclasses {

struct ExplainQuery {
  std::string a, b;
  bool pair = false;  // whether b was given
};

// The paths of a query: their elements, NONE for a text that is no path.
// Found as soon as the scan is over, while the set still has its lookup
// tables, a caller need not have them made anew for the answer.
struct ExplainedPaths {
  std::uint32_t a = NONE, b = NONE;
};
ExplainedPaths findPaths(const PathSet& setB, const ExplainQuery& query);

// Appends the answer to `query`, whose paths are `paths`, for a finished analysis.
void writeExplanation(const Analysis& analysis, const Diagnostics& diagnostics,
                      const ExplainQuery& query, ExplainedPaths paths, TextOut& out);
// The same, finding the paths first.
void writeExplanation(const Analysis& analysis, const Diagnostics& diagnostics,
                      const ExplainQuery& query, TextOut& out);

}  // namespace aliasclasses
