// What a --json document holds together by, whatever the input: read from
// the parsed document alone, so that the tests and the fuzz target check the
// same rules, each beside its own comparison with the analysis.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace aliasclasses::checks {

// The first rule that `doc` breaks, with where ("joins[3]: ..."), or an
// empty string when it keeps them all:
//   - every index points into its array, every position is a line and a
//     column from 1, every kind and effect is one the format names;
//   - the classes hold every path once, each class's members in set order
//     with its representative among them, the classes in the order of their
//     first members;
//   - a join's paths and merge are of one class; an assignment's join is a
//     join caused by that assignment, of its two sides, and only a merged
//     assignment has one; a carried join comes from an earlier join, along
//     two relations of one label whose targets are its paths and whose
//     elements are of the earlier join's class;
//   - an assignment is dropped exactly when it holds a number, and merges
//     exactly when both its sides are paths;
//   - the relations come element by element, the warnings in order of position.
std::string brokenJsonInvariant(const nlohmann::json& doc);

}  // namespace aliasclasses::checks
