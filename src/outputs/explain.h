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

// Appends the answer to `query` for a finished analysis.
void writeExplanation(const Analysis& analysis, const Diagnostics& diagnostics, const ExplainQuery& query, TextOut& out);

}  // namespace aliasclasses
