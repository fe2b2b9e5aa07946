// The public entry and its result: what a request keeps is there and means
// what it says, the assignments are the same read in any order, and the
// answers to "why" link their paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "aliasclasses/analysis.h"
#include "random_program.h"

namespace aliasclasses {
namespace {

constexpr const char* kOverview =
    "struct S { int a; int *b; };\nint x, y, *p, *q;\nstruct S s, t;\n/* aliases */\n"
    "p = &x;\nq = p;\n*q = y;\nt = s;\n";

std::string text(const Result& r, std::uint32_t e) { return std::string(r.path(e)); }

// The class lines of the report, as texts.
std::vector<std::string> classLines(const Result& r) {
  std::vector<std::string> lines;
  for (std::uint32_t c = 0; c < r.classCount(); ++c) {
    std::string line;
    for (std::uint32_t m = r.firstMember(c); m != kNone; m = r.nextMember(m)) {
      if (!line.empty()) line += ' ';
      line += r.path(m);
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(Result, ABareRequestGivesTheClasses) {
  const Result r = analyse(kOverview);
  EXPECT_EQ(classLines(r),
            (std::vector<std::string>{"p &x q", "x *q y", "t s", "t.a s.a", "t.b s.b"}));
  EXPECT_EQ(text(r, r.representative(r.classOf(r.find("q")))), "&x");
  EXPECT_EQ(r.find("zz"), kNone);
  // Nothing beyond the classes was kept.
  EXPECT_EQ(r.assignmentCount(), 0u);
  EXPECT_EQ(r.joinCount(), 0u);
  EXPECT_EQ(r.warningCount(), 0u);
}

TEST(Result, LookupsAreThoseOfTheFinishedSet) {
  Request what;
  what.keep = kKeepChains;
  what.lookups = {"*q", "nothing", "t.b"};
  const Result r = analyse(kOverview, what);
  for (std::size_t i = 0; i < what.lookups.size(); ++i)
    EXPECT_EQ(r.looked(i), r.find(what.lookups[i])) << what.lookups[i];
  EXPECT_EQ(r.looked(1), kNone);
  EXPECT_EQ(text(r, r.looked(2)), "t.b");
}

// Each effect, and the join of each merged assignment joins its two sides.
TEST(Result, AssignmentsTellWhatBecameOfThem) {
  const Result r = analyse("int x, *p, *q;\np = &x;\nq = p;\np = q;\nx = 5;\n**p = x;\n",
                           {kKeepAll, {}, nullptr});
  ASSERT_EQ(r.assignmentCount(), 5u);
  const Result::Effect effects[] = {Result::Effect::Merged, Result::Effect::Merged,
                                    Result::Effect::OneClassAlready, Result::Effect::Dropped,
                                    Result::Effect::SideNotAPath};
  for (std::size_t i = 0; i < 5; ++i) {
    const Result::Assignment a = r.assignment(i);
    EXPECT_EQ(a.effect, effects[i]) << i;
    EXPECT_EQ(r.input().substr(a.at, 1), "=") << i;
    if (a.effect != Result::Effect::Merged) continue;
    const Result::Join j = r.join(a.join);
    EXPECT_EQ(j.assignment, i);
    EXPECT_EQ((std::vector<std::uint32_t>{j.a, j.b}),
              (std::vector<std::uint32_t>{a.left.path, a.right.path}));
  }
  EXPECT_EQ(r.assignment(3).number, "5");
  EXPECT_EQ(r.input().substr(r.assignment(3).numberAt, 1), "5");
  EXPECT_EQ(r.assignment(3).record, kNone);
  EXPECT_EQ(r.assignment(4).record, 3u);
}

// The result keeps its place among the records for the assignment asked
// for last; any order of asking gives what the order of the input gives.
TEST(Result, AssignmentsAreTheSameInAnyOrder) {
  const Result r = analyse(bench::randomProgram(16000, 11), {kKeepAll, {}, nullptr});
  std::vector<std::uint32_t> records;
  for (std::size_t i = 0; i < r.assignmentCount(); ++i)
    records.push_back(r.assignment(i).record);
  std::vector<std::size_t> order(r.assignmentCount());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(5));
  for (std::size_t i : order)
    EXPECT_EQ(r.assignment(i).record, records[i]) << i;
  std::uint32_t expected = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i] == kNone) continue;
    EXPECT_EQ(records[i], expected++);
  }
  EXPECT_EQ(expected, r.recordCount());
}

// A chain's steps follow one another from a to b, each joined by its join;
// the steps of why(a) reach every other member of a's class once.
TEST(Result, WhyLinksThePaths) {
  const Result r = analyse(bench::randomProgram(12000, 3), {kKeepAll, {}, nullptr});
  for (std::uint32_t a = 0; a < r.pathCount(); a += 7) {
    std::vector<std::uint32_t> reached;
    for (const Result::Step& s : r.why(a).steps) {
      reached.push_back(s.from);
      EXPECT_EQ(r.classOf(s.from), r.classOf(a));
    }
    std::sort(reached.begin(), reached.end());
    const MemberRange members = r.members(r.classOf(a));
    std::vector<std::uint32_t> others(members.begin(), members.end());
    others.erase(std::find(others.begin(), others.end(), a));
    EXPECT_EQ(reached, others);
    for (std::uint32_t b : r.members(r.classOf(a))) {
      std::uint32_t at = a;
      for (const Result::Step& s : r.why(a, b).steps) {
        const Result::Join j = r.join(s.join);
        EXPECT_EQ(s.from, at);
        EXPECT_TRUE((j.a == s.from && j.b == s.to) || (j.a == s.to && j.b == s.from));
        at = s.to;
      }
      EXPECT_EQ(at, b);
    }
  }
}

// The watcher sees every merge as it is made, numbered as the joins are,
// and every recorded assignment once.
struct Counting : MergeWatcher {
  void assignmentMerge(const Result&, RecordId record, PathId, PathId) override {
    records.push_back(record);
  }
  void merging(const Result& r, PathId x, PathId y, std::uint32_t) override {
    ASSERT_GT(r.joinCount(), 0u);
    const Result::Join j = r.join(r.joinCount() - 1);
    EXPECT_EQ(j.x, x);
    EXPECT_EQ(j.y, y);
    ++merges;
  }
  void pair(const Result&, RelationId, RelationId, PathId, PathId) override {}
  std::vector<std::size_t> records;
  std::size_t merges = 0;
};

TEST(Result, AWatcherFollowsTheMerges) {
  Counting watcher;
  const Result r = analyse(kOverview, {kKeepJoins | kKeepRelations, {}, &watcher});
  EXPECT_EQ(watcher.merges, r.joinCount());
  EXPECT_EQ(watcher.records, (std::vector<std::size_t>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace aliasclasses
