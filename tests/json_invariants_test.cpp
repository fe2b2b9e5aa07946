// The rules of the JSON document catch a document that breaks them: the
// document of examples/overview.c keeps every rule, and each change below
// breaks exactly the rule it names, first.
#include "json_invariants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace aliasclasses::checks {
namespace {

using nlohmann::json;

// p = &x; q = p; *q = y; t = s; with the paths p x &x q *q y t t.a t.b s s.a s.b.
json overview() {
  // Read anew on each call, from the directory the build passes in ALIASCLASSES_EXAMPLES. If the
  // file cannot be opened, json::parse gets no input and throws, so the calling test fails rather
  // than checking an empty document.
  std::ifstream in(std::filesystem::path(ALIASCLASSES_EXAMPLES) / "overview.json.expected");
  return json::parse(in);
}

// The baseline for the test below: an empty string means that no rule is broken, so a rule named
// there comes from the change and not from the example.
TEST(JsonInvariants, TheDocumentOfAnExampleKeepsThemAll) {
  EXPECT_EQ(brokenJsonInvariant(overview()), "");
}

struct Breakage {
  const char* what;
  // Edits the document in place. Paths are indices in the order listed above, 0 for p to 11 for
  // s.b, so 12 is the first index past them.
  std::function<void(json&)> change;
  // The whole text expected, with the place where the rule breaks: swapping the first two classes
  // puts first members 1 and 0 in that order, so the fault shows at classes[1].
  std::string rule;
};

TEST(JsonInvariants, EachBrokenRuleIsNamed) {
  const Breakage breakages[] = {
      {"a member past the paths", [](json& d) { d["classes"][0]["members"].push_back(12u); },
       "classes[0]: a member is a path of no other class"},
      {"a path in two classes",
       [](json& d) {
         // Path 3 (q) is already in class 0; the list stays ascending, so the order of members is
         // not what fails.
         d["classes"][1]["members"] = {1u, 3u, 4u, 5u};
       },
       "classes[1]: a member is a path of no other class"},
      {"a path in no class", [](json& d) { d["classes"][0]["members"].erase(2); },
       "paths[3]: a path is in a class"},
      {"members out of order",
       [](json& d) {
         // The same three members as before, with 2 ahead of 0.
         d["classes"][0]["members"] = {2u, 0u, 3u};
       },
       "classes[0]: a class has members, in set order"},
      {"classes out of order", [](json& d) { std::swap(d["classes"][0], d["classes"][1]); },
       "classes[1]: the classes come in the order of their first members"},
      {"a representative of another class", [](json& d) { d["classes"][0]["representative"] = 5u; },
       "classes[0]: the representative is a member"},
      {"a join across classes",
       [](json& d) {
         // Path 4 (*q) is in class 1 and path 0 (p) in class 0.
         d["joins"][2]["paths"] = {4u, 0u};
       },
       "joins[2]: a join's paths and merge are of one class"},
      {"a merge across classes",
       [](json& d) {
         // Here the merge pair crosses classes, *q with t, while the join's paths stay as they
         // were.
         d["joins"][2]["merge"] = {4u, 6u};
       },
       "joins[2]: a join's paths and merge are of one class"},
      {"a carried join of other paths",
       [](json& d) {
         // Both x and *q are in class 1, so the rule of one class still holds and the check of the
         // targets has to catch this.
         d["joins"][2]["paths"] = {1u, 4u};
       },
       "joins[2]: a carried join is of its relations' targets"},
      {"a carried join from a later one", [](json& d) { d["joins"][2]["from"] = 3u; },
       "joins[2]: a carried join comes from an earlier join"},
      {"a carried join along two labels",
       [](json& d) {
         d["joins"][5]["relations"] = {2u, 5u};
       },
       "joins[5]: the two relations have one label"},
      {"a join numbered twice", [](json& d) { d["joins"][1]["number"] = 1u; },
       "joins[1]: a join's number is one more than its index"},
      {"an assignment's join of other sides", [](json& d) { d["assignments"][1]["join"] = 4u; },
       "assignments[1]: an assignment's join is caused by it"},
      {"a merged assignment without its join",
       [](json& d) { d["assignments"][0]["join"] = nullptr; },
       "assignments[0]: a merged assignment has a join"},
      {"a dropped assignment without its number",
       [](json& d) { d["assignments"][0]["effect"] = "dropped"; },
       "assignments[0]: an assignment is dropped, and not recorded, for its number"},
      {"a side past the paths", [](json& d) { d["assignments"][0]["right"]["path"] = 12u; },
       "assignments[0]: a side is a path or none"},
      {"a relation to no path", [](json& d) { d["relations"][0]["target"] = 12u; },
       "relations[0]: a relation is of a path, with a label, to a path or none"},
      {"relations out of order", [](json& d) { std::swap(d["relations"][0], d["relations"][1]); },
       "relations[1]: the relations come element by element"},
      {"a variable of no definition",
       [](json& d) { d["declarations"]["variables"][4]["structure"] = 1u; },
       "variables[4]: a structure variable names a definition or none"},
      {"a position at column 0", [](json& d) { d["paths"][5]["column"] = 0u; },
       "paths[5]: a path has a text and a position"},
      {"a warning of no kind",
       [](json& d) {
         // Four pairs that each start with a string make nlohmann build one object. It lands at
         // index 0 because the example has no warnings.
         d["warnings"].push_back({{"kind", "odd"}, {"line", 1}, {"column", 1}, {"message", "m"}});
       },
       "warnings[0]: a warning has a kind, a position and a message"},
      {"a missing section", [](json& d) { d.erase("joins"); },
       "the document's shape: [json.exception.out_of_range.403] key 'joins' not found"},
  };
  for (const Breakage& b : breakages) {
    // A fresh document for each case, so that one change cannot hide or cause the fault of the
    // next.
    json doc = overview();
    b.change(doc);
    // Only the first broken rule comes back, so a change that upsets several also fixes the order
    // of the checks.
    EXPECT_EQ(brokenJsonInvariant(doc), b.rule) << b.what;
  }
}

}  // namespace
}  // namespace aliasclasses::checks
