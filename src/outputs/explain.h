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

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "aliasclasses/analysis.h"
#include "text/text_out.h"

namespace aliasclasses {

// The largest class an explanation writes out whole, and the members it
// shows of a larger one; the page's script shortens a class by the same.
inline constexpr std::uint32_t kClassListed = 20;
inline constexpr std::uint32_t kClassShown = 10;

// What the explanations need the result to keep.
inline constexpr unsigned kExplainKeeps = kKeepRelations | kKeepChains | kKeepRecordLines;

struct ExplainQuery {
  std::string a, b;
  bool pair = false;  // whether b was given
};

// The paths of a query: their elements, kNone for a text that is no path.
struct ExplainedPaths {
  PathId a, b;
};
// The texts to look up while the set finds them at no cost (Request::lookups),
// and the paths they gave, in a result made with them.
std::vector<std::string> lookupsOf(const ExplainQuery& query);
ExplainedPaths lookedUp(const Result& result, const ExplainQuery& query);
// The paths, looked up in the finished result.
ExplainedPaths findPaths(const Result& result, const ExplainQuery& query);

// Writes the answer to `query`, whose paths are `paths`, to `out`: all of
// it, or its first `lines` lines (the hover of the language server), which
// is all that is written and held.
void writeExplanation(const Result& result, const ExplainQuery& query, ExplainedPaths paths,
                      TextOut& out, std::size_t lines = 0);

}  // namespace aliasclasses
