// Structure definitions and variable declarations as they are stored.
#include <gtest/gtest.h>

#include "helpers.h"

namespace aliasclasses {
namespace {

// Both writers below share these letters, so a field and a variable of the same kind read alike in
// an expected string. A kind outside the four cases falls through to "?", which makes the
// comparison fail visibly instead of leaving the kind out.
std::string kindName(int kind) {
  switch (kind) {
    case SIMPLE:
      return "S";
    case POINTER:
      return "P";
    case STRUCTVAR:
      return "SV";
    case STRUCTPTR:
      return "SP";
  }
  return "?";
}

// Definitions as 'name{field:kind,...}' and variables as 'name:kind' (with
// the definition index for the structure kinds), each list space-separated.
std::string definitionsOf(const Declarations& d) {
  std::string s;
  // isdef() sets how many records are printed, named or not: in NestedDefinition the second record
  // appears as a bare {} after B{b:S}.
  for (int i = 0; i < d.isdef(); ++i) {
    const StructDef& def = d.sdef()[i];
    if (i) s += ' ';
    s.append(def.name).append("{");
    for (std::size_t f = 0; f < def.fields.size(); ++f) {
      if (f) s += ',';
      // Fields get the kind letters alone, with no definition index. The table expects "struct
      // node *next" inside a body to give two fields, node:S and next:P, rather than one SP.
      s.append(def.fields[f].name).append(":").append(kindName(def.fields[f].kind));
    }
    s += '}';
  }
  return s;
}

std::string variablesOf(const Declarations& d) {
  std::string s;
  for (const VarRecord& v : d.vartable()) {
    // Each entry adds at least a colon, so the text is empty only before the first one and no
    // space leads the list.
    if (!s.empty()) s += ' ';
    s.append(v.name).append(":").append(kindName(v.kind));
    // The index is printed but never used to reach a definition, because it may lie one past the
    // last: in UndefinedStructure the only definition is A at 0, and u of the unknown U is
    // expected as SV1.
    if (v.kind == STRUCTVAR || v.kind == STRUCTPTR) s += std::to_string(v.sdefIndex);
  }
  return s;
}

struct DeclarationCase {
  const char* name;
  const char* input;
  const char* definitions;
  const char* variables;
};
// GoogleTest finds this overload through the namespace of the argument, so it must stay beside the
// struct. Without it a failing case would be described by its raw bytes.
void PrintTo(const DeclarationCase& c, std::ostream* os) { *os << c.name; }

class Stored : public ::testing::TestWithParam<DeclarationCase> {};

TEST_P(Stored, DefinitionsAndVariables) {
  testing::Scanned s(GetParam().input);
  const Declarations& d = s.decls;
  // Both checks are EXPECT, so a wrong definition list does not hide what happened to the
  // variables of the same input.
  EXPECT_EQ(definitionsOf(d), GetParam().definitions) << GetParam().input;
  EXPECT_EQ(variablesOf(d), GetParam().variables) << GetParam().input;
}

// The token after a star is taken as the field's name, whatever it is: in "int **pp" the second
// star becomes the pointer field *:P, and pp, with no star left before it, is plain. In the same
// way the token after "struct" is the name, even when it is the brace. The case names become test
// names, so each must be unique here and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Definitions, Stored,
    ::testing::Values(
        DeclarationCase{"PlainAndPointer", "struct node { int a; int *p; };", "node{a:S,p:P}", ""},
        DeclarationCase{"List", "struct S { int a, b; };", "S{a:S,b:S}", ""},
        DeclarationCase{"PointerList", "struct S { int *a, *b; };", "S{a:P,b:P}", ""},
        DeclarationCase{"OtherTypes", "struct S { char c; float f; double *d; };", "S{c:S,f:S,d:P}",
                        ""},
        DeclarationCase{"ArrayLengthIsPassedOver", "struct S { int a[10]; };", "S{a:S}", ""},
        DeclarationCase{"DoubleStarNamesAStar", "struct S { int **pp; };", "S{*:P,pp:S}", ""},
        DeclarationCase{"InnerStructWithoutBraceAfter",
                        "struct node { int val; struct node *next; };", "node{val:S,node:S,next:P}",
                        ""},
        DeclarationCase{"TwoDefinitions", "struct A { int x; }; struct B { int *p; };",
                        "A{x:S} B{p:P}", ""},
        DeclarationCase{"Empty", "struct E { };", "E{}", ""},
        DeclarationCase{"NamelessTakesTheBrace", "struct { int a; };", "{{a:S}", ""},
        DeclarationCase{"InComment", "/* struct S { int a; }; */", "S{a:S}", ""},
        DeclarationCase{"StructXIsNamedX", "structX { int a; };", "X{a:S}", ""},
        DeclarationCase{"StructureIsNamedUre", "structure { int a; };", "ure{a:S}", ""},
        DeclarationCase{"PointerFieldTakesAnyToken", "struct S { int * }; int y;", "S{}:P}", "y:S"},
        // A definition started inside a body refills the open record; the
        // outer one then fills the next record, which it never names.
        DeclarationCase{"NestedDefinition", "struct A { int a; struct B { int b; } int c; };",
                        "B{b:S} {}", "c:S"},
        DeclarationCase{"StructFieldTakenForADefinition",
                        "struct N { int v; struct N *next; }; struct M { };", "N{next:S} M{} {}",
                        ""},
        DeclarationCase{"UnfinishedAtEndCounts", "struct A { int a; int *b", "A{a:S,b:P}", ""},
        DeclarationCase{"EndRightAfterStar", "struct A { int a; *", "A{a:S}", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Names in a declaration are recorded up to its semicolon, initialisers included: "int y = z;"
// gives y:S and z:S. A comment hides variables, although the table above expects a definition
// inside a comment to be stored. Duplicates stay as separate records in source order, which is why
// lookups need a rule for choosing one.
INSTANTIATE_TEST_SUITE_P(
    Variables, Stored,
    ::testing::Values(DeclarationCase{"PlainAndPointer", "int x, *p;", "", "x:S p:P"},
                      DeclarationCase{"PointerFirst", "int *a, b;", "", "a:P b:S"},
                      DeclarationCase{"Char", "char c; double d; float f;", "", "c:S d:S f:S"},
                      DeclarationCase{"Structure", "struct S { int a; }; struct S s, *q;", "S{a:S}",
                                      "s:SV0 q:SP0"},
                      DeclarationCase{"UndefinedStructure", "struct A { int a; }; struct U u;",
                                      "A{a:S}", "u:SV1"},
                      DeclarationCase{"InComment", "/* int hidden; */", "", ""},
                      DeclarationCase{"InitialiserNamesAreVariables", "int y = z; int *r = &s;", "",
                                      "y:S z:S r:P s:S"},
                      DeclarationCase{"MissingSemicolonNests", "int x char *c;", "", "x:S c:P"},
                      DeclarationCase{"CommentInList", "int x /* char y; */ ;", "", "x:S"},
                      DeclarationCase{"AfterNestedCommentEnd", "/* a /* b */ int x; */", "", "x:S"},
                      DeclarationCase{"Duplicates", "int x; int *x;", "", "x:S x:P"},
                      DeclarationCase{"NoVariable", "int; struct S;", "", ""},
                      DeclarationCase{"StructureNameOnly", "struct *p;", "", ""},
                      DeclarationCase{"LongNamesAreKept", "int abcdefghijklmnopqrstuvwxyz;", "",
                                      "abcdefghijklmnopqrstuvwxyz:S"},
                      DeclarationCase{"UnfinishedAtEnd", "int a, *b", "", "a:S b:P"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two S definitions take indices 0 and 1 and A takes 2, so a search that kept the last match
// would give 1 for S. Likewise x is first simple and then a pointer, and the simple record must
// win.
TEST(Declarations, LookupsFindTheFirst) {
  testing::Scanned s(
      "struct S { int a; }; struct S { int b; }; struct A { }; int x; int *x; struct S s;");
  const Declarations& d = s.decls;
  EXPECT_EQ(d.searchstructdef("S"), 0);
  EXPECT_EQ(d.searchstructdef("A"), 2);
  // A definition that is not found gives the number of definitions, here 3, and not kNone as the
  // variable lookup does; callers must compare with the count before indexing.
  EXPECT_EQ(d.searchstructdef("T"), 3);
  EXPECT_EQ(d.kindOf(d.firstVariable("x")), SIMPLE);
  EXPECT_EQ(d.kindOf(d.firstVariable("s")), STRUCTVAR);
  EXPECT_EQ(d.sdefIndexOf(d.firstVariable("s")), 0);
  EXPECT_EQ(d.firstVariable("nothing"), kNone);
}

TEST(Declarations, TypeKeywordReachesTheCallerInsideABody) {
  // Inside a body a type keyword starts no declaration: the definition
  // capture receives it as a token and passes over it.
  testing::Scanned s("struct A { char c");
  EXPECT_TRUE(s.tokens.empty());
  // The input stops before the semicolon and the closing brace, so this also needs the open record
  // to be counted at the end of input.
  EXPECT_EQ(definitionsOf(s.decls), "A{c:S}");
}

// Records keep offsets: every one must be where the token stands, on any line.
TEST(Declarations, PositionsAreThoseOfTheTokens) {
  testing::Scanned s("int x;\n\n  struct S {\n\tint a;\n  int *b; };\nstruct S s, *t;\n");
  const Declarations& d = s.decls;
  // ASSERT rather than EXPECT, since the lines below index the table and must not run when it is
  // shorter.
  ASSERT_EQ(d.vartable().size(), 3u);
  EXPECT_EQ(s.at(d.vartable()[0].offset), "1:5");
  EXPECT_EQ(s.at(d.vartable()[1].offset), "6:10");
  EXPECT_EQ(s.at(d.vartable()[2].offset), "6:14");
  ASSERT_EQ(d.isdef(), 1);
  EXPECT_EQ(s.at(d.sdef()[0].offset), "3:3");
  // A tab counts as one column: the tab is column 1, "int" fills 2 to 4, and a stands in 6.
  EXPECT_EQ(s.at(d.sdef()[0].fields[0].offset), "4:6");
  EXPECT_EQ(s.at(d.sdef()[0].fields[1].offset), "5:8");
}

}  // namespace
}  // namespace aliasclasses

namespace aliasclasses {
namespace {

// Every record starts where its text starts: at its "struct" word, or, for
// a record that an outer definition goes on filling after a nested one took
// its own, at the first token that definition gives it (here the ";" that
// ends the declaration of u, on line 2).
TEST(Declarations, EveryRecordHasThePositionOfItsStart) {
  testing::Scanned s("x = u struct A {\n struct B { int a; } struct U u; * ");
  const auto defs = s.decls.sdef();
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0].name, "B");
  EXPECT_EQ(s.at(defs[0].offset), "2:2");
  EXPECT_EQ(defs[1].name, "");
  EXPECT_EQ(s.at(defs[1].offset), "2:32");
}

}  // namespace
}  // namespace aliasclasses
