// The warnings: every case the analysis takes in silently, with its
// position and kind. (The exact wording is checked by the golden file of
// examples/warnings.c.)
#include <gtest/gtest.h>

#include <algorithm>

#include "diagnostics_helpers.h"
#include "outputs/warning_text.h"
#include "record/warnings.h"
#include "outputs/wording.h"

namespace aliasclasses {
namespace {

using Lines = std::vector<std::string>;

// "LINE:COL kind" for each warning, in the order -W prints them, but for
// those of the kind `leftOut`, if any.
Lines warningsOf(const std::string& input, std::string_view leftOut = {}) {
  testing::Recorded r(input);
  Lines lines;
  for (const Warning& w : r.diagnostics.warnings()) {
    if (warningKindName(w.kind) == leftOut) continue;
    const Position at = r.diagnostics.position(w.offset);
    lines.push_back(std::to_string(at.line) + ":" + std::to_string(at.column) + " " +
                    std::string(warningKindName(w.kind)));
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

// These inputs name variables that they never declare; that warning is
// checked in the table of the habits of C below.
TEST_P(Warned, AtTheirPositions) {
  EXPECT_EQ(warningsOf(GetParam().input, "undeclared-name"), GetParam().warnings);
}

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
                    {"1:1 unterminated-comment", "2:2 unterminated-comment", "2:2 nested-comment"}},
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
        WarningCase{"NestedCommentsClose", "/* a /* b */ c */ x = y;", {"1:6 nested-comment"}},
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

// What a C programmer writes out of habit and the language reads
// otherwise, each told where it stands; every warning is listed.
class CHabit : public ::testing::TestWithParam<WarningCase> {};

TEST_P(CHabit, ToldWhereItStands) { EXPECT_EQ(warningsOf(GetParam().input), GetParam().warnings); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CHabit,
    ::testing::Values(
        // "//" starts no comment; a second "//", a quote or a ")" later on
        // its line tells nothing more, and a comment opened right after
        // the "//" still opens.
        WarningCase{"LineComment", "int p, r;\n// p = r;", {"2:1 line-comment"}},
        WarningCase{"OneLineCommentALine",
                    "int p, s;\n// p's (p) // p;\n",
                    {"2:1 line-comment", "2:4 statement-skipped"}},
        WarningCase{"CommentRightAfterSlashes", "int p, r;\n//* p = r; */", {"2:1 line-comment"}},
        WarningCase{"SlashesInAComment", "int p, r; /* see // */ p = r;", {}},
        // Comments nest: told once per outermost comment, at its first inner "/*".
        WarningCase{
            "NestedComment", "int p, q;\n/* a /* b */ p = q; /* c */ */", {"2:6 nested-comment"}},
        // An initialiser joins nothing: told at the first of a list.
        WarningCase{"Initializer", "int x, *p = &x;", {"1:11 initializer-ignored"}},
        WarningCase{
            "InitializersOfOneList", "int x, y, *p = &x, *q = &y;", {"1:14 initializer-ignored"}},
        WarningCase{"StructureInitializer",
                    "struct S { int a; }; struct S s, t = s;",
                    {"1:36 initializer-ignored"}},
        // A declaration list runs on over a ")", a brace or an "=" on a
        // later line, when it takes anything after it.
        WarningCase{"FunctionHeadTakesItsBody",
                    "int *q;\nvoid f(int *p) { p = q; }",
                    {"2:14 declaration-runs-on"}},
        WarningCase{"MissingSemicolon", "int x, *p\np = &x;", {"2:3 declaration-runs-on"}},
        WarningCase{"CastBeginsADeclaration",
                    "int *p, *q;\np = (int *) q;",
                    {"2:3 side-not-a-path", "2:11 declaration-runs-on"}},
        WarningCase{"PrototypeTakesNothing", "int f(int a, int b);", {}},
        // A second declaration of a name, or definition of a structure, is
        // ignored: told once a name, where it would have changed something.
        WarningCase{"SecondDeclaration",
                    "int s; struct S s;",
                    {"1:17 structure-not-defined-yet", "1:17 second-declaration"}},
        WarningCase{"SecondDeclarationToldOnce",
                    "int s; struct S s; struct T *s;",
                    {"1:17 structure-not-defined-yet", "1:17 second-declaration",
                     "1:30 structure-not-defined-yet"}},
        WarningCase{"SecondDeclarationBeforeANestedList",
                    "int s; struct S s char c;",
                    {"1:17 structure-not-defined-yet", "1:17 second-declaration"}},
        WarningCase{"SameDeclarationAgainChangesNothing", "int x, *p; int x; char *p;", {}},
        WarningCase{"SecondDefinition",
                    "struct S { int a; }; struct S { int b; };",
                    {"1:22 second-declaration"}},
        // Names after a definition's "}" declare nothing (and their
        // statement is not told of again as skipped).
        WarningCase{
            "NamesAfterDefinition", "struct S { int a; } s, t;", {"1:21 names-after-definition"}},
        WarningCase{
            "PointerAfterDefinition", "struct S { int a; }\n  *p;", {"2:3 names-after-definition"}},
        WarningCase{"DefinitionEndedIsFine", "struct S { int a; };", {}},
        // A structure variable that made a path of its own before its declaration.
        WarningCase{"NamedBeforeDeclaration",
                    "int x;\nx = s;\nstruct S { int a; };\nstruct S s;\nx = s;",
                    {"2:5 named-before-declaration"}},
        WarningCase{"AddressBeforeDeclaration",
                    "int *x;\nx = &s;\nstruct S { int a; };\nstruct S s;",
                    {"2:6 named-before-declaration"}},
        WarningCase{"PlainVariableBeforeDeclarationIsFine", "x = y;\nint x, y;", {}},
        // Or as the base of a field, whose relation then cannot be recorded;
        // named alone after its declaration, it has that field path.
        WarningCase{"FieldBeforeDeclaration",
                    "int *r;\nr = s.f;\nstruct S { int *f; };\nstruct S s;",
                    {"2:5 named-before-declaration"}},
        WarningCase{"ArrowBeforeDeclaration",
                    "int *r;\nr = s->f;\nstruct S { int *f; };\nstruct S *s;",
                    {"2:5 named-before-declaration"}},
        WarningCase{"FieldBeforeDeclarationThenAloneIsFine",
                    "int *r;\nr = s.f;\nstruct S { int *f; };\nstruct S s;\nr = s;",
                    {}},
        WarningCase{"FieldOfNoStructureIsNoSuchUse",
                    "int *r, s;\nr = s.f;",
                    {"2:5 relation-not-recorded"}},
        // A field of a structure's own type with no "{" later, a token
        // after "*" that is no name, and a union's body.
        WarningCase{"FieldOfItsOwnType",
                    "struct node { int val; struct node *next; };\nstruct node n;\nn = n;",
                    {"1:31 structure-name-as-field"}},
        WarningCase{"NestedDefinitionIsNoOwnTypeField",
                    "struct A { struct B { int x; } b; };",
                    {}},
        WarningCase{"PointerToPointerField",
                    "struct S { int **pp; };\nstruct S s;\ns = s;",
                    {"1:17 pointer-field-not-a-name"}},
        WarningCase{"PointerFieldsAreFine", "struct S { int *a, *b; char *c; };", {}},
        WarningCase{"UnionBody",
                    "struct S { int *f; };\nunion U { struct S s; int *k; };",
                    {"2:1 union-declares-variables"}},
        WarningCase{"UnionWithoutBraces", "union U u;", {"1:1 statement-skipped"}},
        // Compound assignments and comparisons read as "=".
        WarningCase{"CompoundAssignment", "int *p, *q;\np += q;", {"2:3 operator-read-as-assign"}},
        WarningCase{"OtherOperators",
                    "int p, q;\np -= q; p |= q; p <<= q; p != q;",
                    {"2:3 operator-read-as-assign", "2:11 operator-read-as-assign",
                     "2:19 operator-read-as-assign", "2:28 operator-read-as-assign"}},
        WarningCase{"Equality",
                    "int p, q;\np == q;\np = q = p;",
                    {"2:3 operator-read-as-assign", "3:7 second-assign-in-right-side"}},
        WarningCase{"ArrowBeforeAssignIsNoOperator",
                    "struct S { int f; }; struct S *r, *t; int x;\nr = t;\nr->f = x;",
                    {}},
        // Quotes are skipped: a literal reads as what it holds, told once
        // (an escaped quote does not close it, and one unclosed runs to its
        // line's end).
        WarningCase{"CharacterLiteral", "int c, p;\nc = 'p';", {"2:5 quotes-skipped"}},
        WarningCase{
            "StringLiteral", "int p;\np = \"q\";", {"2:5 quotes-skipped", "2:6 undeclared-name"}},
        WarningCase{"EscapedQuote",
                    "int c;\nc = '\\'';\nc = c;",
                    {"2:3 side-not-a-path", "2:5 quotes-skipped"}},
        WarningCase{"UnclosedLiteral",
                    "int c, p;\nc = 'p;\nc = 'p';",
                    {"2:5 quotes-skipped", "3:5 quotes-skipped"}},
        WarningCase{"QuoteInACommentIsFine", "int p; /* don't */ p = p;", {}},
        // A name never declared: once, at its first use; a field is no such name.
        WarningCase{"Null", "int *p, *q;\np = NULL;\nq = NULL;", {"2:5 undeclared-name"}},
        WarningCase{"Sizeof", "int n;\nn = sizeof(int);", {"2:5 undeclared-name"}},
        WarningCase{
            "Call", "int x, y;\nx = f(y);", {"2:5 path-joins-tokens-apart", "2:5 undeclared-name"}},
        WarningCase{
            "FieldIsNoVariable", "struct S { int f; }; struct S s; int x;\nx = s;\nx = s.f;", {}},
        // A statement with neither a type word nor an "=" is skipped whole.
        WarningCase{"TypedefName", "typedef int *T;\nT s, t;", {"2:1 statement-skipped"}},
        WarningCase{"CallAndReturn",
                    "int p;\nf(p);\n{ return p; }",
                    {"2:1 statement-skipped", "3:3 statement-skipped"}},
        WarningCase{"WordBeforeATypeIsFine", "static int x;", {}},
        // A "struct" right after a definition's name, where its "{" should be.
        WarningCase{"StructWhereTheBraceShouldBe",
                    "struct A struct B { int f; }",
                    {"1:1 definition-takes-declaration", "1:1 unterminated-definition"}},
        WarningCase{"StructWhereTheBraceShouldBeThenMore",
                    "struct A struct B { int f; }\n\nx = y;",
                    {"1:1 definition-takes-declaration", "1:1 unterminated-definition"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The message of a warning, as -W, the document and the page write it.
std::vector<std::string> messagesOf(const std::string& input) {
  const testing::Analysed a(input);
  std::vector<std::string> messages;
  for (std::size_t i = 0; i < a.result.warningCount(); ++i) {
    std::string text;
    sayWarningMessage(a.result, a.result.warning(i), [&](std::string_view p) { text += p; });
    messages.push_back(text);
  }
  return messages;
}

// Every message is one line: a text of the input that it quotes has its
// control bytes written as \xHH, C1 ones too, and its bidirectional
// controls as \uHHHH.
TEST(Warnings, MessagesStayOnOneLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"int p, q, t;\np = q\nt;\n", "side 'q\\x0At' makes the path 'qt'"},
      {"int p, q, t;\np = q\r\tt;\n", "side 'q\\x0D\\x09t' makes the path 'qt'"},
      {std::string("int p, q, t;\np = q\0t;\n", 22), "side 'q\\x00t' makes the path 'qt'"},
      {"int c;\nc = 'a\x01';", "the literal ''a\\x01'' is read"},
      // NEXT LINE, a line break for many readers, and an override that
      // shows what follows it reversed.
      {"int p, q, t;\np = q\xC2\x85t;\n", "in 'q\\x85t': those bytes"},
      {"int p, q, t;\np = q\xE2\x80\xAEt;\n", "in 'q\\u202Et': those bytes"},
  };
  for (const auto& [input, part] : cases) {
    const std::vector<std::string> messages = messagesOf(input);
    ASSERT_FALSE(messages.empty()) << input;
    EXPECT_NE(messages.front().find(part), std::string::npos) << messages.front();
    for (const std::string& m : messages) {
      for (char c : m)
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << m;
      EXPECT_EQ(m.find("\xC2\x85"), std::string::npos) << m;
      EXPECT_EQ(m.find("\xE2\x80\xAE"), std::string::npos) << m;
    }
  }
}

// What a definition's name is followed by, and the places other warnings
// name, read as the input has them.
TEST(Warnings, MessagesNameWhatTheyPointAt) {
  EXPECT_EQ(messagesOf("struct A struct B { int f; }\n\nx = y;").front(),
            "'struct A' begins a structure definition, since a '{' comes later in the input, but "
            "'struct' follows its name: the definition takes in what follows, up to its '}'");
  EXPECT_EQ(messagesOf("int x, *p\np = &x;").back(),
            "the declaration list begun by 'int' at 1:1 runs on over this '=': it takes in every "
            "token up to the ';' at 2:7, declaring the names there and reading no statement in "
            "it; a ';' may be missing before it");
  EXPECT_EQ(messagesOf("/* a /* b */ c").back(),
            "'/*' inside a comment opens a nested one: comments nest here, so the comment begun "
            "at 1:1 runs on to the end of input, past every '*/' after this one");
}

// The habits of structures and comparisons say what was read in their place.
TEST(Warnings, HabitMessagesSayWhatWasRead) {
  const std::pair<std::string, std::string> cases[] = {
      {"int p, q;\np == q;",
       "'==' is no comparison here: it reads as two '=', the second in the right side, and the "
       "assignment is 'p = =q'"},
      {"struct node { int val; struct node *next; };",
       "'node' after 'struct' in the definition of 'node' is taken as a field: no '{' comes "
       "later, so this 'struct' begins nothing, and every name in a definition's body is a "
       "field"},
      {"struct S { int **pp; };",
       "the definition of 'S' takes '*' after a '*' as a pointer field's name: the token after a "
       "'*' names the field, whatever it is, so only the first '*' counts and the name after "
       "this one is a plain field"},
      {"union U { int *k; };",
       "'union' begins no definition here: the declarations in its braces declare variables, "
       "and its fields are no fields of anything"},
      {"int *r;\nr = s.f;\nstruct S { int *f; };\nstruct S s;",
       "structure variable 's' is named before its declaration at 4:10: the field path made "
       "here is a path of its own, and no relation joins it to 's', which is no access path"},
  };
  for (const auto& [input, message] : cases) {
    const std::vector<std::string> messages = messagesOf(input);
    EXPECT_NE(std::find(messages.begin(), messages.end(), message), messages.end())
        << input << "\n" << ::testing::PrintToString(messages);
  }
}

// Warnings come in order of position, whichever stage noticed them.
TEST(Warnings, InOrderOfPosition) {
  EXPECT_EQ(warningsOf("x = s.f;\n/* open", "undeclared-name"),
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
