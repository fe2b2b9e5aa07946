// Provenance: the joins recorded as the merges run, the chains between two
// paths, and the tree of a class.
#include <gtest/gtest.h>

#include <set>

#include "diagnostics_helpers.h"
#include "outputs/explain.h"
#include "random_program.h"
#include "outputs/wording.h"

namespace aliasclasses {
namespace {

using testing::Recorded;
using Lines = std::vector<std::string>;

const char* const kOverview =
    "struct S { int a; int *b; };\nint x, y, *p, *q;\nstruct S s, t;\np = &x;\nq = p;\n*q = y;\nt "
    "= s;\n";

std::string pathText(const Recorded& r, std::uint32_t e) {
  return std::string(r.analysis.setB()[e]);
}

// One join as "a-b x>y cause", the cause an assignment record or the join
// it was carried from with its two relations as label:owner.
Lines joinsOf(const Recorded& r) {
  const Provenance& p = r.diagnostics.provenance();
  const PrefixRelations& prefix = r.analysis.classes().prefix;
  auto relation = [&](std::uint32_t rel) {
    return cat(prefix.labelText(prefix[rel].label), ":", pathText(r, p.owner(rel)));
  };
  Lines lines;
  for (const Join& j : p.joins()) {
    std::string line = cat(pathText(r, p.a(j)), "-", pathText(r, p.b(j)), " ", j.x, ">", j.y, " ");
    if (j.record != kNone) {
      line += cat("record ", j.record);
    } else {
      line += cat("from ", j.from, " ", relation(j.c), " ", relation(j.n));
    }
    lines.push_back(line);
  }
  return lines;
}

std::string chainOf(const Recorded& r, std::string_view a, std::string_view b) {
  const PathSet& set = r.analysis.setB();
  std::string text(a);
  for (const ChainStep& s : r.diagnostics.provenance().chain(set.find(a), set.find(b)))
    text += cat(" -", s.join, "- ", pathText(r, s.to));
  return text;
}

// The typical run: p = &x; q = p; *q = y; t = s; with the set p0 x1 &x2 q3
// *q4 y5 t6 t.a7 t.b8 s9 s.a10 s.b11.
TEST(Provenance, TypicalRunStepByStep) {
  Recorded r(kOverview);
  EXPECT_EQ(joinsOf(r), (Lines{
                            "p-&x 0>2 record 0",            // p = &x
                            "q-p 3>2 record 1",             // q = p: the class of q takes &x's
                            "*q-x 4>1 from 1 *:q *:&x",     // carried along the "*" of q and of &x
                            "*q-y 1>5 record 2",            // *q = y: x's class, with *q, takes y
                            "t-s 6>9 record 3",             // t = s
                            "t.a-s.a 7>10 from 4 a:t a:s",  // and the fields
                            "t.b-s.b 8>11 from 4 b:t b:s",
                        }));
  EXPECT_EQ(r.diagnostics.provenance().joinOfRecord(2), 3u);
  EXPECT_EQ(chainOf(r, "x", "y"), "x -2- *q -3- y");
  EXPECT_EQ(chainOf(r, "y", "x"), "y -3- *q -2- x");
  EXPECT_EQ(chainOf(r, "&x", "q"), "&x -0- p -1- q");
  EXPECT_EQ(chainOf(r, "t.b", "s.b"), "t.b -6- s.b");
  EXPECT_EQ(chainOf(r, "p", "p"), "p");
}

TEST(Provenance, TypicalRunExplained) {
  testing::Analysed r(kOverview);
  std::string out;
  TextOut text(out);
  const ExplainQuery query{"x", "y", true};
  writeExplanation(r.result, query, findPaths(r.result, query), text);
  EXPECT_EQ(out,
            "'x' and 'y' are in one class: { x  , *q  , y }\n"
            "Chain of joins from 'x' to 'y':\n"
            "  'x' - '*q': join 3, carried from join 2 along (\"*\", 'x') of '&x' and (\"*\", "
            "'*q') of 'q'\n"
            "  '*q' - 'y': join 4, assignment '*q = y' at line 6\n"
            "Earlier joins they were carried from:\n"
            "  join 2: 'q' - 'p', assignment 'q = p' at line 5, which joined the classes of 'q' "
            "and '&x'\n");
}

TEST(Provenance, ClassTreeFromAnyMember) {
  Recorded r("a = b; c = b; d = a; e = c;");  // a0 b1 c2 d3 e4, joined as d-a-b-c-e
  std::vector<std::uint32_t> members = {0, 1, 2, 3, 4};
  Lines steps;
  for (const ChainStep& s : r.diagnostics.provenance().tree(1, members))
    steps.push_back(cat(pathText(r, s.from), "-", pathText(r, s.to), "@", s.join));
  EXPECT_EQ(steps, (Lines{"a-b@0", "c-b@1", "d-a@2", "e-c@3"}));
}

// The earlier joins of a carried chain go back to the assignment that
// started it, each once.
TEST(Provenance, SourcesGoBackToTheAssignment) {
  Recorded r("pp = &p; qq = &q; p = &x; q = &y; pp = qq;");
  const Provenance& p = r.diagnostics.provenance();
  const PathSet& set = r.analysis.setB();
  const std::vector<ChainStep> chain = p.chain(set.find("x"), set.find("y"));
  ASSERT_EQ(chain.size(), 1u);
  EXPECT_EQ(p.sources(chain), (std::vector<std::uint32_t>{4, 5}));
}

// For many programs: every join is what the merges did, every chain links
// its two ends through joins of exactly the paths of each step, and every
// class tree reaches each member once, from a member reached before.
class ProvenanceOfPrograms : public ::testing::TestWithParam<unsigned> {
 protected:
  void checkJoins(const Recorded& r,
                  const std::vector<std::pair<std::uint32_t, std::uint32_t>>& merges) const;
  void checkChain(const Recorded& r, std::uint32_t a, std::uint32_t b) const;
  void checkTree(const Recorded& r, std::uint32_t a,
                 const std::vector<std::uint32_t>& members) const;
};

void ProvenanceOfPrograms::checkJoins(
    const Recorded& r, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& merges) const {
  const Provenance& p = r.diagnostics.provenance();
  const PrefixRelations& prefix = r.analysis.classes().prefix;
  ASSERT_EQ(p.joins().size(), merges.size());
  for (std::size_t i = 0; i < merges.size(); ++i) {
    const Join& j = p.joins()[i];
    EXPECT_EQ(std::make_pair(j.x, j.y), merges[i]);
    if (j.record != kNone) {
      const AssignRecord& a = r.analysis.statements().assignTable()[j.record];
      EXPECT_EQ(std::make_pair(p.a(j), p.b(j)), std::make_pair(a.lhs, a.rhs));
      continue;
    }
    ASSERT_LT(j.from, i);
    const Join& from = p.joins()[j.from];
    EXPECT_EQ(p.owner(j.c), from.x);
    EXPECT_EQ(p.owner(j.n), from.y);
    EXPECT_EQ(prefix[j.c].label, prefix[j.n].label);
    EXPECT_EQ(prefix[j.c].target, p.a(j));
    EXPECT_EQ(prefix[j.n].target, p.b(j));
  }
}

void ProvenanceOfPrograms::checkChain(const Recorded& r, std::uint32_t a, std::uint32_t b) const {
  const std::vector<ChainStep> chain = r.diagnostics.provenance().chain(a, b);
  ASSERT_FALSE(chain.empty());
  std::set<std::uint32_t> passed = {a};
  std::uint32_t at = a;
  for (const ChainStep& s : chain) {
    const Join& j = r.diagnostics.provenance().joins()[s.join];
    EXPECT_EQ(s.from, at);
    const std::uint32_t a = r.diagnostics.provenance().a(j), b = r.diagnostics.provenance().b(j);
    EXPECT_TRUE((a == s.from && b == s.to) || (a == s.to && b == s.from));
    EXPECT_TRUE(passed.insert(s.to).second) << "a chain passes no path twice";
    at = s.to;
  }
  EXPECT_EQ(at, b);
}

void ProvenanceOfPrograms::checkTree(const Recorded& r, std::uint32_t a,
                                     const std::vector<std::uint32_t>& members) const {
  const std::vector<ChainStep> tree = r.diagnostics.provenance().tree(a, members);
  EXPECT_EQ(tree.size(), members.size() - 1);
  std::set<std::uint32_t> reached = {a};
  for (const ChainStep& s : tree) {
    EXPECT_TRUE(reached.contains(s.to));
    EXPECT_TRUE(reached.insert(s.from).second);
  }
  EXPECT_EQ(reached, std::set<std::uint32_t>(members.begin(), members.end()));
}

TEST_P(ProvenanceOfPrograms, ChainsAndTreesFollowTheJoins) {
  const std::string program = bench::randomProgram(600, GetParam());
  const auto merges = testing::mergesOf(program);
  Recorded r(program);
  checkJoins(r, merges);
  const ClassNumbers& numbers = r.analysis.numbers();
  const std::uint32_t n = r.analysis.setB().size();
  for (std::uint32_t a = 0; a < n; ++a) {
    std::vector<std::uint32_t> members;
    for (std::uint32_t b = 0; b < n; ++b) {
      if (numbers.classOf(a) != numbers.classOf(b)) continue;
      members.push_back(b);
      if (a != b) checkChain(r, a, b);
    }
    checkTree(r, a, members);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProvenanceOfPrograms, ::testing::Range(1u, 41u));

}  // namespace
}  // namespace aliasclasses
