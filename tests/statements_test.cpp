// The statement window, the assignment table and the access-path set.
#include <gtest/gtest.h>

#include "helpers.h"

namespace aliasclasses {
namespace {

using testing::pathsOf;
using Paths = std::vector<std::string>;

// Renders the slots in array order, then the token count. A side of fewer than three tokens leaves
// the front slots empty, so '&x' reads '','&','x';2. The count is not capped at three: 'p->f->g'
// shows 'f','->','g' with 5.
std::string window(const std::array<std::string_view, 3>& w, std::uint64_t count) {
  std::string s = "'";
  s.append(w[0]).append("','").append(w[1]).append("','").append(w[2]).append("';");
  return s.append(std::to_string(count));
}

// Every assignment seen while `input` is read, one line each:
// window at "=" | lhs | window at ";" | rhs | recorded.
struct SeenLog : Observer {
  // Builds each line as a string of its own, so the log can be read after the run without relying
  // on the views it was handed.
  void assignmentRead(const AssignmentRead& s) override {
    seen.push_back(window(s.leftWindow, s.leftCount) + " | " + std::string(s.lhs) + " | " +
                   window(s.rightWindow, s.rightCount) + " | " + std::string(s.rhs) + " | " +
                   (s.recorded ? "yes" : "no"));
  }
  std::vector<std::string> seen;
};

std::vector<std::string> assignmentsSeen(const std::string& input) {
  Analysis a(input);
  SeenLog log;
  // The observer has to be attached before run(), since the assignments are reported while the
  // input is read.
  a.observe(&log);
  a.run();
  return log.seen;
}

struct WindowCase {
  const char* name;
  const char* statement;
  const char* seen;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages;
// without it a failing parameter would be shown as raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class Window : public ::testing::TestWithParam<WindowCase> {};

TEST_P(Window, SidesAndRecording) {
  // Comparing with a list of one element also fails a statement that is read as no assignment or
  // as several.
  EXPECT_EQ(assignmentsSeen(GetParam().statement), std::vector<std::string>{GetParam().seen});
}

// The two sides treat long text differently: 'p->f->g' on the left gives 'f->g', the last three
// tokens, while on the right it keeps its whole text. Parentheses and brackets are no tokens, so
// 'main() { p' counts 3 and 'a[5]' counts 2. In these cases just a number on the right gives "no";
// an empty side is still recorded. A second '=' is a token of the right side, which is why the
// input without its first ';' reads as one side of five tokens: & x x = p.
INSTANTIATE_TEST_SUITE_P(
    Assignments, Window,
    ::testing::Values(
        WindowCase{"Address", "p = &x;", "'','','p';1 | p | '','&','x';2 | &x | yes"},
        WindowCase{"Dereference", "*p = q;", "'','*','p';2 | *p | '','','q';1 | q | yes"},
        WindowCase{"Field", "s.f = x;", "'s','.','f';3 | s.f | '','','x';1 | x | yes"},
        WindowCase{"Arrow", "p->f = q;", "'p','->','f';3 | p->f | '','','q';1 | q | yes"},
        WindowCase{"Plain", "x = y;", "'','','x';1 | x | '','','y';1 | y | yes"},
        WindowCase{"NumberDrops", "x = 5;", "'','','x';1 | x | '','','5';1 | 5 | no"},
        WindowCase{"NumberAnywhereDrops", "x = a[5];", "'','','x';1 | x | '','a','5';2 | a5 | no"},
        WindowCase{"NumberOnTheLeftDoesNot", "a[5] = x;",
                   "'','a','5';2 | a5 | '','','x';1 | x | yes"},
        WindowCase{"Chained", "a = b = c;", "'','','a';1 | a | 'b','=','c';3 | b=c | yes"},
        WindowCase{"DoubleStar", "**p = x;", "'*','*','p';3 | **p | '','','x';1 | x | yes"},
        WindowCase{"LongLeftKeepsThree", "p->f->g = x;",
                   "'f','->','g';5 | f->g | '','','x';1 | x | yes"},
        WindowCase{"LongRightKeepsAll", "x = p->f->g;",
                   "'','','x';1 | x | 'f','->','g';5 | p->f->g | yes"},
        WindowCase{"EmptyRight", "x = ;", "'','','x';1 | x | '','','';0 |  | yes"},
        WindowCase{"EmptyLeft", "= x;", "'','','';0 |  | '','','x';1 | x | yes"},
        WindowCase{"JoinedWithoutSeparators", "a b = c;",
                   "'','a','b';2 | ab | '','','c';1 | c | yes"},
        WindowCase{"InheritsUnendedTokens", "main() { p = &x; }",
                   "'main','{','p';3 | main{p | '','&','x';2 | &x | yes"},
        WindowCase{"MissingSemicolonJoins", "p = &x\nx = p;",
                   "'','','p';1 | p | 'x','=','p';5 | &xx=p | yes"},
        WindowCase{"EndOfInputEndsTheRight", "x = u y",
                   "'','','x';1 | x | '','u','y';2 | uy | yes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts a new Analysis on each call, so no path or declaration carries over between cases.
Paths setOf(const std::string& input) {
  Analysis a(input);
  a.run();
  return pathsOf(a);
}

struct SetCase {
  const char* name;
  // Owned rather than a pointer, because the program cases join kDecls to their statements in a
  // temporary string.
  std::string input;
  Paths paths;
};
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class AccessPaths : public ::testing::TestWithParam<SetCase> {};

// Order is part of the check: a path that is missing, extra or added in another place fails the
// case.
TEST_P(AccessPaths, InOrderOfFirstAppearance) {
  EXPECT_EQ(setOf(GetParam().input), GetParam().paths);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, AccessPaths,
    ::testing::Values(
        // What one side adds by its shape (an empty left side adds nothing).
        SetCase{"Empty", "= ;", {}}, SetCase{"Name", "= x;", {"x"}},
        SetCase{"Dereference", "= *p;", {"p", "*p"}}, SetCase{"Address", "= &x;", {"x", "&x"}},
        SetCase{"TwoNames", "= a b;", {"ab"}}, SetCase{"Field", "= s.f;", {"s.f"}},
        SetCase{"Arrow", "= p->f;", {"p->f", "*p"}}, SetCase{"DoubleStar", "= **p;", {"p", "*p"}},
        SetCase{"StarAmp", "= *&s;", {"s", "&s"}}, SetCase{"Chained", "= b = c;", {"b=c"}},
        SetCase{"AddressOfField", "= &s.f;", {"s.f"}},
        SetCase{"StarArrow", "= *p->f;", {"p->f", "*p"}},
        SetCase{"ArrowArrow", "= p->f->g;", {"f->g", "*f"}}, SetCase{"DotDot", "= s.f.g;", {"f.g"}},
        SetCase{"Product", "= a*b;", {"b", "*b"}},
        SetCase{"CommentEndCountsAsStar", "= a */ b;", {"b", "*/b"}},
        SetCase{"Number", "5 = x;", {"5", "x"}}, SetCase{"CaseMatters", "P = p;", {"P", "p"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The declarations of the worked example of the access-path set.
const std::string kDecls = "struct S { int f; int *g; }; struct S s, *ps; int x, *q;\n";

// In the first case 's.f = x' adds two paths and 'ps->f = q' adds 'ps->f', '*ps' and 'q'. Then 'ps
// = &s' adds 'ps' and its one field path not yet there, 'ps->g', followed by 's', '&s' and 's.g';
// 'q = s' finds all it needs. Field paths follow the side's own paths, and depend on what is
// declared by then: in NameMetAgainAddsNoFields 's' enters before its declaration and brings none
// when met again, but the new '&s' brings both.
INSTANTIATE_TEST_SUITE_P(
    Programs, AccessPaths,
    ::testing::Values(
        SetCase{"WorkedExample",
                kDecls + "s.f = x; ps->f = q; ps = &s; q = s;",
                {"s.f", "x", "ps->f", "*ps", "q", "ps", "ps->g", "s", "&s", "s.g"}},
        SetCase{"WorkedExampleReordered",
                kDecls + "q = ps; x = s; s.f = x; ps->f = q;",
                {"q", "ps", "ps->f", "ps->g", "x", "s", "s.f", "s.g", "*ps"}},
        SetCase{"PointerToStructureAlone", kDecls + "y = ps;", {"y", "ps", "ps->f", "ps->g"}},
        SetCase{"PointerToStructureDereferenced",
                kDecls + "y = *ps;",
                {"y", "ps", "*ps", "ps->f", "ps->g"}},
        SetCase{"ArrowAddsNoBase", kDecls + "y = ps->f;", {"y", "ps->f", "*ps"}},
        SetCase{
            "SeparatorAsWritten", kDecls + "x = ps.f; q = s->g;", {"x", "ps.f", "q", "s->g", "*s"}},
        SetCase{"Statements",
                "int x, y, *p, *q; p = &x; *p = q; x = y; x = 5; a = b = c; **p = x;",
                {"p", "x", "&x", "*p", "q", "y", "a", "b=c"}},
        SetCase{"NameMetAgainAddsNoFields",
                "struct S { int f; int *g; }; x = s; struct S s; y = s; z = &s;",
                {"x", "s", "y", "z", "&s", "s.f", "s.g"}},
        SetCase{"DroppedRightAddsNothing", "y = s[2];", {"y"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A path is one element however its text came about: as tokens of one of the
// regular shapes, joined from tokens apart, built from a field, or looked up
// by its text at the end of input. Each input makes one text in two ways;
// a second element of that text would show in the list, and every text
// looked up must give its own element.
struct SameTextCase {
  const char* name;
  std::string input;
  Paths paths;
};
void PrintTo(const SameTextCase& c, std::ostream* os) { *os << c.name; }

class OneElementPerText : public ::testing::TestWithParam<SameTextCase> {};

TEST_P(OneElementPerText, WhateverWayTheTextIsMade) {
  Analysis a(GetParam().input);
  a.run();
  EXPECT_EQ(pathsOf(a), GetParam().paths);
  // Checks that looking up a text undoes indexing: a second element with the same text could not
  // give back its own number.
  for (std::uint32_t e = 0; e < a.setB().size(); ++e)
    EXPECT_EQ(a.setB().find(a.setB()[e]), e) << a.setB()[e];
  // These inputs are chosen so that each right side ends up as a path. In LongerThanTheWindow 'a =
  // q x . y' adds just 'x.y', and its full text 'qx.y' becomes a path with the next statement.
  for (const AssignRecord& r : a.statements().assignTable())
    EXPECT_NE(r.rhs, kNone);
}

// The pairs run in both directions where order could matter. FieldPathBuilt makes 's.f' from the
// declaration of 's' and then meets it as tokens; FieldPathBuiltLater does the reverse. In
// StarMadeForArrow '*p' exists before 'p', so the later '*p' adds 'p' alone.
INSTANTIATE_TEST_SUITE_P(
    Routes, OneElementPerText,
    ::testing::Values(
        SameTextCase{"NameJoinedFromTwoTokens", "a = x y5; b = xy5;", {"a", "xy5", "b"}},
        SameTextCase{"NameJoinedFromThreeTokens", "a = p q r; b = pqr;", {"a", "pqr", "b"}},
        SameTextCase{"NameThenJoinedText", "a = pqr; b = p q r;", {"a", "pqr", "b"}},
        SameTextCase{"FieldWithCommentBetween", "a = s /* c */ . f; b = s.f;", {"a", "s.f", "b"}},
        SameTextCase{"ArrowApart", "a = p -> f; b = p->f;", {"a", "p->f", "*p", "b"}},
        SameTextCase{"DereferenceApart", "a = * p; b = *p;", {"a", "p", "*p", "b"}},
        SameTextCase{"StarMadeForArrow", "a = p->f; b = *p;", {"a", "p->f", "*p", "b", "p"}},
        SameTextCase{"FieldPathBuilt",
                     "struct S { int f; }; struct S s; a = s; b = s.f;",
                     {"a", "s", "s.f", "b"}},
        SameTextCase{"FieldPathBuiltLater",
                     "struct S { int f; }; struct S s; a = s.f; b = s;",
                     {"a", "s.f", "b", "s"}},
        SameTextCase{"LongerThanTheWindow", "a = q x . y; b = qx.y;", {"a", "x.y", "b", "qx.y"}},
        SameTextCase{"LongNames",
                     "a = averyveryverylongname; b = averyveryvery longname;",
                     {"a", "averyveryverylongname", "b"}},
        SameTextCase{"ElevenAndTwelveBytes",
                     "a = abcdefghijk abcdefghijkl; b = abcdefghijkabcdefghijkl;",
                     {"a", "abcdefghijkabcdefghijkl", "b"}},
        SameTextCase{"NameAtTheVeryEnd", "a = xyzzy; b = xyzzy", {"a", "xyzzy", "b"}},
        SameTextCase{"OtherText", "a = */ x; b = */x;", {"a", "x", "*/x", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST may share the fixture's name, because the parameterised suites are registered with
// a prefix, as in Sides/AccessPaths.
TEST(AccessPaths, StructureWithoutDefinitionHasNoFieldPaths) {
  // The parentheses around the braced list keep the macro from splitting its arguments at the
  // commas.
  EXPECT_EQ(setOf("struct U u; x = u; y = &u;"), (Paths{"x", "u", "y", "&u"}));
}

TEST(AccessPaths, LongTextsAreKeptWhole) {
  // Parentheses are needed here: braces would make a string of two characters instead of 100.
  const std::string name(100, 'n');
  // One name serves as tag, field and variable, so the longest path is 100 + 1 + 100 = 201 bytes.
  EXPECT_EQ(setOf("struct S { int " + name + "; }; struct S " + name + "; x = &" + name + ";"),
            (Paths{"x", name, "&" + name, name + "." + name}));
}

TEST(Assignments, SidesResolveToPathsAppendedAnywhere) {
  // 'abcd' is the text of a four-token right side, which adds only 'bcd';
  // the later three-token side adds 'abcd' itself.
  Analysis a("x = a b c d; y = ab c d;");
  a.run();
  EXPECT_EQ(pathsOf(a), (Paths{"x", "bcd", "y", "abcd"}));
  // Stops the test here on a wrong size, since the next lines index the table.
  ASSERT_EQ(a.statements().assignTable().size(), 2u);
  // Elements count from zero: x is 0, bcd 1, y 2 and abcd 3. The first record names an element
  // that did not exist when its statement was read.
  EXPECT_EQ(a.statements().assignTable()[0].rhs, 3u);
  EXPECT_EQ(a.statements().assignTable()[1].rhs, 3u);
}

TEST(Assignments, DroppedOnesLeaveNoRecord) {
  Analysis a("x = 5; y = z; w = 7;");
  a.run();
  ASSERT_EQ(a.statements().assignTable().size(), 1u);
  // Records hold element numbers, so the text is looked up in the set. The one record left is the
  // second statement's: a record's index is not its statement's number.
  EXPECT_EQ(a.setB()[a.statements().assignTable()[0].lhs], "y");
}

}  // namespace
}  // namespace aliasclasses
