// The warnings: every case the analysis takes in silently, with its
// position and kind. (The exact wording is checked by the golden file of
// examples/warnings.c.)
#include <gtest/gtest.h>

#include <algorithm>

#include "diagnostics_helpers.h"
#include "warning_text.h"
#include "warnings.h"
#include "wording.h"

namespace aliasclasses {
namespace {

using Lines = std::vector<std::string>;

// "LINE:COL kind" for each warning, in the order -W prints them.
Lines warningsOf(const std::string& input) {
  testing::Recorded r(input);
  Lines lines;
  for (const Warning& w : r.diagnostics.warnings()) {
    const Position at = r.diagnostics.position(w.offset);
    lines.push_back(std::to_string(at.line) + ":" + std::to_string(at.column) + " " +
                    std::string(kindName(w.kind)));
  }
  return lines;
}

struct WarningCase {
  const char* name;
  const char* input;
  Lines warnings;
};
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class Warned : public ::testing::TestWithParam<WarningCase> {};

TEST_P(Warned, AtTheirPositions) { EXPECT_EQ(warningsOf(GetParam().input), GetParam().warnings); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Warned,
    ::testing::Values(
        // A number anywhere on the right side drops the assignment; the
        // warning points at the first number, also beyond the last three tokens.
        WarningCase{"NumberDrops", "x = 5;", {"1:5 number-drops-assignment"}},
        WarningCase{"NumberInIndexDrops", "y = a[2];", {"1:7 number-drops-assignment"}},
        WarningCase{"FirstNumberOfALongSide", "x = 5 a b c;", {"1:5 number-drops-assignment"}},
        WarningCase{"NumberOnTheLeftIsKeptAndJoined", "a[5] = x;", {"1:1 path-joins-tokens-apart"}},
        // Sides that are no path of the set: the warning points at the side,
        // or at the "=" when the side is empty.
        WarningCase{"EmptyRightSide", "x = ;", {"1:3 side-not-a-path"}},
        WarningCase{"EmptyLeftSide", "= x;", {"1:1 side-not-a-path"}},
        WarningCase{"DoubleStar", "int *p;\n**p = x;", {"2:1 side-not-a-path"}},
        WarningCase{
            "AddressOfAField", "x = &s.f;", {"1:5 side-not-a-path", "1:6 relation-not-recorded"}},
        WarningCase{"Product", "x = a*b;", {"1:5 side-not-a-path"}},
        // Relations whose base is no path, and a path that does not split in two.
        WarningCase{"ArrowWithoutItsBase",
                    "y = r->val;",
                    {"1:5 relation-not-recorded", "1:5 relation-not-recorded"}},
        WarningCase{"FieldWithoutItsBase", "x = s.f;", {"1:5 relation-not-recorded"}},
        WarningCase{"BaseInTheSet", "s = t; x = s.f; y = *s;", {}},
        WarningCase{"SplitLeavesOnePart", "x = p ->;", {"1:5 relation-not-recorded"}},
        // The "*" path made for "->" with no base before it stands at the "->".
        WarningCase{"ArrowWithNothingBefore",
                    "r = ->f;",
                    {"1:5 relation-not-recorded", "1:5 relation-not-recorded"}},
        // A path made at a token right before a line end does not move the
        // places after it a line up (they are offsets, made lines once).
        WarningCase{"PlacesAfterAPathAtALineEnd",
                    "x = a b;\ny = s.f;\n",
                    {"1:5 path-joins-tokens-apart", "2:5 relation-not-recorded"}},
        WarningCase{"PlacesAfterAnArrowAtALineEnd",
                    "c = b->g;\nv = x;\nw = 5;\nt = s.f;",
                    {"1:5 relation-not-recorded", "1:5 relation-not-recorded",
                     "3:5 number-drops-assignment", "4:5 relation-not-recorded"}},
        // Captures still open at the end of input, at their openings.
        WarningCase{"UnterminatedComment", "x = y; /* z = w;", {"1:8 unterminated-comment"}},
        WarningCase{"NestedUnterminatedComments",
                    "/* a\n /* b",
                    {"1:1 unterminated-comment", "2:2 unterminated-comment"}},
        WarningCase{
            "UnterminatedDefinition", "x = y;\nstruct A { int a;", {"2:1 unterminated-definition"}},
        WarningCase{"UnterminatedDeclaration", "int a, *b", {"1:1 unterminated-declaration"}},
        WarningCase{"NestedUnterminatedDeclarations",
                    "int a char b",
                    {"1:1 unterminated-declaration", "1:7 unterminated-declaration"}},
        WarningCase{"UnterminatedAssignment", "x = y", {"1:3 unterminated-assignment"}},
        WarningCase{"EndedDeclarationIsFine", "int a int b;", {}},
        // "*/" with no comment open, at top level or inside a declaration.
        WarningCase{"StrayCommentEndInADeclaration", "int n */ ;", {"1:7 stray-comment-end"}},
        WarningCase{"CommentEndAfterAComment", "/* a */ */ ;", {"1:9 stray-comment-end"}},
        WarningCase{"NestedCommentsClose", "/* a /* b */ c */ x = y;", {}},
        WarningCase{"CommentEndInADefinitionInAComment", "/* struct S { */ int a; } */ x = y;", {}},
        // A left side that runs on from something not ended by ";".
        WarningCase{"FunctionHead", "main() { p = &x; }", {"1:10 left-side-takes-tokens"}},
        WarningCase{"StatementWithoutEqualsBefore", "x y\np = q;", {"2:1 left-side-takes-tokens"}},
        // 'a*p' is also no path: its second-last token begins with '*'.
        WarningCase{"NameBeforeADereference",
                    "if (a) *p = q;",
                    {"1:5 side-not-a-path", "1:8 left-side-takes-tokens"}},
        WarningCase{"BraceLast", "x {\n= y;", {"2:1 left-side-takes-tokens"}},
        WarningCase{"TakenTokensOutsideTheText", "p = y; x y z p->f = q;", {}},
        // A side whose path is not what it holds: a left side longer than the
        // window merges the path of its last three tokens; tokens that stand
        // apart run together into one path.
        WarningCase{"StarBeyondTheWindow", "r = q; *r->f = x;", {"1:9 path-leaves-out-tokens"}},
        WarningCase{
            "LongPathLeavesOutItsBase", "f = y; p->f->g = x;", {"1:11 path-leaves-out-tokens"}},
        WarningCase{"BraceBeforeTheWindowIsNoPartOfIt", "{ } **p = y;", {"1:5 side-not-a-path"}},
        WarningCase{"CommaJoinsNames", "p = q, r;", {"1:5 path-joins-tokens-apart"}},
        WarningCase{"CallJoinsNames", "x = f(y);", {"1:5 path-joins-tokens-apart"}},
        WarningCase{"SpaceJoinsNames", "x = a b;", {"1:5 path-joins-tokens-apart"}},
        WarningCase{
            "DereferenceWithSpaceIsFine", "x = * p; y = s . f;", {"1:14 relation-not-recorded"}},
        // Bytes a name could hold that no token takes, outside comments.
        WarningCase{"UnderscoreJoinsNames", "my_var = x;", {"1:3 skipped-bytes"}},
        WarningCase{"NonAsciiNames",
                    "\xC3\xBC = &\xC3\xA9;",
                    {"1:1 skipped-bytes", "1:4 side-not-a-path", "1:7 skipped-bytes"}},
        WarningCase{"SkippedInACommentIsFine", "/* a_b */ x = y;", {}},
        // Bidirectional controls, in comments too, each at its first byte;
        // their neighbours in Unicode are no controls.
        WarningCase{"BidiOverrideInCode",
                    "p = &x; \xE2\x80\xAE q = p;",
                    {"1:9 skipped-bytes", "1:9 bidi-control"}},
        WarningCase{"BidiControlsInAComment",
                    "/* \xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD */\n"
                    "/*\xE2\x81\xA6\xE2\x81\xA9 \xE2\x80\x8E\xE2\x80\x8F\xD8\x9C*/",
                    {"1:4 bidi-control", "1:7 bidi-control", "1:10 bidi-control",
                     "1:13 bidi-control", "2:3 bidi-control", "2:6 bidi-control",
                     "2:10 bidi-control", "2:13 bidi-control", "2:16 bidi-control"}},
        WarningCase{"BidiNeighboursAreFine",
                    "/* \xE2\x80\xA9 \xE2\x80\xAF \xE2\x81\xA5 \xE2\x81\xAA \xE2\x80\x8D "
                    "\xD8\x9B \xE2\x80 */",
                    {}},
        // A "struct" word that a later "{" makes a definition, though no "{"
        // follows its name, takes in the declaration after it.
        WarningCase{"DefinitionTakesADeclaration",
                    "struct A a, b;\nint main() { a = b; }",
                    {"1:1 definition-takes-declaration"}},
        WarningCase{"DefinitionWithItsBraceIsFine", "struct A { int a; }; struct A s; x = s;", {}},
        // A second "=" in a right side.
        WarningCase{"ChainedAssignment", "a = b = c;", {"1:7 second-assign-in-right-side"}},
        // A structure variable declared before its structure is defined.
        WarningCase{
            "StructureNeverDefined", "struct U u; x = u;", {"1:10 structure-not-defined-yet"}},
        WarningCase{"OtherStructureDefined",
                    "struct S { int a; }; struct T t;",
                    {"1:31 structure-not-defined-yet"}},
        WarningCase{"StructureDefined", "struct S { int a; }; struct S s, *p; x = s;", {}},
        WarningCase{"NothingToSay", "int x, *p; p = &x; *p = x;", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Warnings come in order of position, whichever stage noticed them.
TEST(Warnings, InOrderOfPosition) {
  EXPECT_EQ(warningsOf("x = s.f;\n/* open"),
            (Lines{"1:5 relation-not-recorded", "2:1 unterminated-comment"}));
}

// Sorting keeps warnings at one position in the order they were told,
// whatever runs they come in: in order, in reverse (the captures left open
// at the end of input), both after each other, or shuffled.
TEST(Warnings, SortKeepsTheOrderOfEquals) {
  std::vector<std::vector<std::uint32_t>> orders = {{},
                                                    {7},
                                                    {1, 2, 3},
                                                    {3, 2, 1},
                                                    {1, 1, 1},
                                                    {1, 2, 3, 3, 2, 1},
                                                    {5, 1, 5, 1, 5},
                                                    {2, 2, 1, 1, 3, 3, 0}};
  std::uint32_t seed = 1;
  std::vector<std::uint32_t> shuffled;
  for (int i = 0; i < 500; ++i)
    shuffled.push_back((seed = seed * 1103515245 + 12345) >> 28);
  orders.push_back(shuffled);
  // Two long runs, merged a part at a time: an ascending one, then the
  // same positions in reverse, as nested captures left open give them.
  std::vector<std::uint32_t> nested;
  for (std::uint32_t i = 0; i < 200000; ++i)
    nested.push_back(i / 3);
  for (std::uint32_t i = 150000; i-- > 0;)
    nested.push_back(i);
  orders.push_back(nested);
  for (const auto& offsets : orders) {
    Warnings warnings("");
    std::vector<std::pair<std::uint32_t, std::uint32_t>> expected;  // offset, order told
    for (std::uint32_t i = 0; i < offsets.size(); ++i) {
      warnings.numberDropsAssignment(offsets[i], i);
      expected.emplace_back(offsets[i], i);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    warnings.sort();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sorted;
    for (const Warning& w : warnings.list())
      sorted.emplace_back(w.offset, w.subject);
    EXPECT_EQ(sorted, expected) << offsets.size() << " warnings";
  }
}

// An assignment as the warnings and the explanations quote it: a space
// left out beside an empty side.
TEST(Warnings, AssignmentText) {
  auto text = [](std::string_view lhs, std::string_view rhs) {
    std::string said;
    Say([&said](std::string_view piece) { said += piece; })(AssignmentOf{lhs, rhs});
    return said;
  };
  EXPECT_EQ(text("x", "y"), "x = y");
  EXPECT_EQ(text("", "y"), "= y");
  EXPECT_EQ(text("x", ""), "x =");
  EXPECT_EQ(text("", ""), "=");
}

}  // namespace
}  // namespace aliasclasses
