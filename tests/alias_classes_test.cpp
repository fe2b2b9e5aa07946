// Prefix relations, the order of merges, and the classes they leave.
#include <gtest/gtest.h>

#include "helpers.h"

namespace aliasclasses {
namespace {

using testing::classesOf;

// Each element's list as 'element: (label,target) ...', one line per
// element that has relations.
std::vector<std::string> relationsOf(const std::string& input) {
  Analysis a(input);
  a.run();
  const PrefixRelations& prefix = a.classes().prefix;
  std::vector<std::string> lines;
  for (std::uint32_t e = 0; e < a.setB().size(); ++e) {
    if (prefix.list(e).empty()) continue;
    std::string line = std::string(a.setB()[e]) + ":";
    for (const Relation& r : prefix.list(e))
      line += " (" + std::string(prefix.labelText(r.label)) + "," +
              (r.target == kNone ? std::string("?") : std::string(a.setB()[r.target])) + ")";
    lines.push_back(line);
  }
  return lines;
}

TEST(PrefixRelations, WorkedExampleListOrder) {
  EXPECT_EQ(relationsOf("s = t; x = s.f; y = s->f; z = s.g;"),
            std::vector<std::string>{"s: (f,s.f) (g,s.g) (*,*s) (f,s->f)"});
}

TEST(PrefixRelations, HeadThenNewestFirst) {
  // Four relations recorded first to fourth read first, fourth, third, second.
  EXPECT_EQ(relationsOf("s = t; x = s.a; x = s.b; x = s.c; x = s.d;"),
            std::vector<std::string>{"s: (a,s.a) (d,s.d) (c,s.c) (b,s.b)"});
}

// The label lookup searches each list in an order of its own: it must give
// a label's relations in list order, and only those of its own list.
TEST(PrefixRelations, LabelLookupsKeepListOrder) {
  Analysis a("s = t; t = u; x = s.f; x = s.g; x = s->f; x = *s; x = t.f;");
  a.run();
  const PrefixRelations& prefix = a.classes().prefix;
  auto withLabel = [&](std::string_view path, std::uint32_t label) {
    std::vector<std::string> targets;
    for (std::uint32_t r : prefix.withLabel(a.setB().find(path), label))
      targets.emplace_back(a.setB()[prefix[r].target]);
    return targets;
  };
  const std::uint32_t f = prefix[prefix.begin(a.setB().find("s"))].label;
  EXPECT_EQ(withLabel("s", f), (std::vector<std::string>{"s.f", "s->f"}));
  EXPECT_EQ(withLabel("t", f), (std::vector<std::string>{"t.f"}));
  EXPECT_EQ(withLabel("u", f), (std::vector<std::string>{}));
}

TEST(PrefixRelations, Cases) {
  struct Case {
    const char* input;
    std::vector<std::string> lists;
  };
  const Case cases[] = {
      {"p = &x;", {"&x: (*,x)"}},
      {"p = q;", {}},
      {"", {}},
      {"p = &y;", {"&y: (*,y)"}},
      // Recorded under '&y' with no lookup, so also when 'y' is not a path.
      {"p = & y z;", {"&yz: (*,?)"}},
      {"struct N { int val; int *ptr; }; struct N *r; a = r; a = *r;",
       {"r: (val,r->val) (*,*r) (ptr,r->ptr)"}},
      {"s = t; a = s.f; a = s->f;", {"s: (f,s.f) (*,*s) (f,s->f)"}},
      // Bases that are not paths, and splits with fewer than two tokens.
      {"x = p->f; y = s.g;", {}},
      {"p = q; x = p ->; y = -> f; z = ->;", {}},
      // 'v.->' is cut to 'v.' by the arrow test, which leaves the dot test
      // one token.
      {"struct S { int * ->; }; struct S v; x = v;", {}},
      {"a = b; x = a->f; y = a.g;", {"a: (f,a->f) (g,a.g) (*,*a)"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(relationsOf(c.input), c.lists) << c.input;
}

using Merges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

TEST(Merging, ExamplesInOrder) {
  struct Case {
    const char* name;
    const char* input;
    Merges merges;
    const char* classes;
  };
  const Case cases[] = {
      {"Pointers",
       "p = &x; q = &y; p = q;",
       {{0, 2}, {3, 5}, {2, 5}, {1, 4}},
       "\n { p  , &x  , q  , &y }\n { x  , y }"},
      {"Structures",
       "struct T { int f; int g; }; struct T a, b; a = b;",
       {{0, 3}, {1, 4}, {2, 5}},
       "\n { a  , b }\n { a.f  , b.f }\n { a.g  , b.g }"},
      {"FullProgram",
       "struct node { int val; int *ptr; }; int x, y, *p, *q; struct node s, *r;"
       " p = &x; q = p; r = &s; y = r->val; *q = y;",
       {{0, 2}, {3, 2}, {13, 1}, {4, 8}, {12, 7}, {11, 5}, {1, 5}},
       "\n { p  , &x  , q }\n { x  , r->val  , y  , *q }\n { r  , &s }\n { r->ptr }\n { s  , *r }"
       "\n { s.val }\n { s.ptr }"},
      {"Direction",
       "*a = c; *b = d; a = e; e = b;",
       {{1, 2}, {4, 5}, {0, 6}, {6, 3}},
       "\n { a  , b  , e }\n { *a  , c }\n { *b  , d }"},
      {"DirectionReversed",
       "*a = c; *b = d; e = a; e = b;",
       {{1, 2}, {4, 5}, {6, 0}, {0, 3}, {2, 5}},
       "\n { a  , b  , e }\n { *a  , c  , *b  , d }"},
      {"TwoLevels",
       "pp = &p; qq = &q; p = &x; q = &y; pp = qq;",
       {{0, 2}, {3, 5}, {1, 7}, {4, 9}, {2, 5}, {7, 9}, {6, 8}},
       "\n { pp  , &p  , qq  , &q }\n { p  , q  , &x  , &y }\n { x  , y }"},
      {"NoAssignment", "int a;", {}, ""},
      {"AlreadyJoined",
       "a = a; p = q; q = r; p = r; p = q;",
       {{1, 2}, {2, 3}},
       "\n { a }\n { p  , q  , r }"},
      {"MembersInSetOrder",
       "c = d; a = b; b = c;",
       {{0, 1}, {2, 3}, {3, 1}},
       "\n { c  , d  , a  , b }"},
      {"UnfoundSidesMergeNothing",
       "**p = x; x = &s.f; x = ;",
       {},
       "\n { p }\n { *p }\n { x }\n { s.f }"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testing::mergesOf(c.input), c.merges) << c.name;
    EXPECT_EQ(classesOf(c.input), c.classes) << c.name;
  }
}

TEST(Merging, FirstAssignmentTakesTheRightSidesRepresentative) {
  Analysis a("p = &x;");
  a.run();
  EXPECT_EQ(testing::representativeOf(a, 0), 2u);
  EXPECT_EQ(testing::representativeOf(a, 2), 2u);
}

TEST(Merging, TargetsThatAreNotPathsAreSkipped) {
  // '&yz' points to 'yz', which is no path: joining '&yz' with '&w' pairs
  // their "*" relations but cannot join their targets.
  EXPECT_EQ(classesOf("a = & y z; b = &w; a = b;"), "\n { a  , &yz  , b  , &w }\n { w }");
}

// The merge takes the pairs by the second argument's list, then the
// first's, whichever of the two lists it walks. The set is
// x0 t1 t.f2 t.g3 t.h4 y5 *t6 z7 s.g8 s9 s.f10 s.h11; t's list reads
// f * h g and s's reads g h f.
TEST(Merging, PairOrderDoesNotDependOnWhichListIsShorter) {
  const std::string prefix =
      "struct S { int f; int g; int h; }; struct S s, t; x = t; y = *t; z = s.g;";
  EXPECT_EQ(testing::mergesOf(prefix + " t = s;"),
            (Merges{{0, 1}, {5, 6}, {7, 8}, {1, 9}, {3, 8}, {4, 11}, {2, 10}}));
  EXPECT_EQ(testing::mergesOf(prefix + " s = t;"),
            (Merges{{0, 1}, {5, 6}, {7, 8}, {9, 1}, {10, 2}, {11, 4}, {8, 3}}));
}

}  // namespace
}  // namespace aliasclasses
