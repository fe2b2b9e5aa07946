// The library as a caller outside the tree sees it: every accessor refuses
// what its request did not keep and a number out of range with an error
// that names the call and what was wrong; ids of two kinds do not mix; a
// result read by several threads at once answers as it does read by one.
#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "aliasclasses/analysis.h"

namespace aliasclasses {
namespace {

// A class number does not pass where a path goes, nor a join where a
// record goes; a number passes as any id, and an id reads as its number.
static_assert(!std::is_convertible_v<ClassId, PathId>);
static_assert(!std::is_convertible_v<PathId, ClassId>);
static_assert(!std::is_convertible_v<JoinId, RecordId>);
static_assert(!std::is_convertible_v<RelationId, PathId>);
static_assert(!std::equality_comparable_with<PathId, ClassId>);
static_assert(std::is_convertible_v<std::uint32_t, PathId>);
static_assert(std::is_convertible_v<PathId, std::uint32_t>);
static_assert(sizeof(PathId) == sizeof(std::uint32_t) && std::is_trivially_copyable_v<PathId>);
static_assert(!std::is_invocable_v<decltype(static_cast<std::string_view (Result::*)(PathId) const>(
                                       &Result::path)),
                                   const Result&, ClassId>);

constexpr const char* kProgram = "int x, *p;\np = &x;\n";

using Call = std::function<void(const Result&)>;

struct Refusal {
  const char* call;
  Call use;
  const char* says;  // what the message names beyond the call
};

// The message of the UsageError that `use` throws, or a note that it threw none.
std::string refusal(const Result& r, const Call& use) {
  try {
    use(r);
  } catch (const UsageError& e) {
    return e.what();
  }
  return "(no error)";
}

// Each accessor of a part that a bare request does not keep.
TEST(Library, ABareRequestRefusesWhatItDidNotKeep) {
  const Result r = analyse(kProgram);
  ASSERT_EQ(r.pathCount(), 3u);  // x, p, &x
  const std::vector<Refusal> table = {
      {"relationCount", [](const Result& r) { r.relationCount(); }, "kKeepRelations"},
      {"firstRelation", [](const Result& r) { r.firstRelation(0); }, "kKeepRelations"},
      {"relations", [](const Result& r) { r.relations(0); }, "kKeepRelations"},
      {"relation", [](const Result& r) { r.relation(0); }, "kKeepRelations"},
      {"relationOwner", [](const Result& r) { r.relationOwner(0); }, "kKeepRelations"},
      {"labelCount", [](const Result& r) { r.labelCount(); }, "kKeepRelations"},
      {"label", [](const Result& r) { r.label(0); }, "kKeepRelations"},
      {"recordCount", [](const Result& r) { r.recordCount(); }, "kKeepRecordLines"},
      {"recordPath", [](const Result& r) { r.recordPath(0, false); }, "kKeepRecordLines"},
      {"recordAt", [](const Result& r) { r.recordAt(0); }, "kKeepRecordLines"},
      {"recordText", [](const Result& r) { r.recordText(0, false); }, "kKeepRecordLines"},
      {"assignment", [](const Result& r) { r.assignment(0); }, "kKeepAssignments"},
      {"assignmentText", [](const Result& r) { r.assignmentText(0, true); }, "kKeepAssignments"},
      {"assignmentNumber", [](const Result& r) { r.assignmentNumber(0); }, "kKeepAssignments"},
      {"variableCount", [](const Result& r) { r.variableCount(); }, "kKeepDeclarations"},
      {"variable", [](const Result& r) { r.variable(0); }, "kKeepDeclarations"},
      {"structureCount", [](const Result& r) { r.structureCount(); }, "kKeepDeclarations"},
      {"structure", [](const Result& r) { r.structure(0); }, "kKeepDeclarations"},
      {"field", [](const Result& r) { r.field(0, 0); }, "kKeepDeclarations"},
      {"join", [](const Result& r) { r.join(0); }, "kKeepJoins"},
      {"joinOfPair", [](const Result& r) { r.joinOfPair(0); }, "kKeepJoins"},
      {"classSizeSoFar", [](const Result& r) { r.classSizeSoFar(0); }, "kKeepJoins"},
      {"why", [](const Result& r) { r.why(0, 2); }, "kKeepChains"},
      {"why", [](const Result& r) { r.why(0); }, "kKeepChains"},
      {"parentInForest", [](const Result& r) { r.parentInForest(0); }, "kKeepChains"},
      {"joinToParent", [](const Result& r) { r.joinToParent(0); }, "kKeepChains"},
      {"warning", [](const Result& r) { r.warning(0); }, "kKeepWarnings"},
      {"warning", [](const Result& r) { r.warningSpan(0); }, "kKeepWarnings"},
      {"placeCount", [](const Result& r) { r.placeCount(); }, "kKeepPlaces"},
      {"place", [](const Result& r) { r.place(0); }, "kKeepPlaces"},
      {"placeAt", [](const Result& r) { r.placeAt(0); }, "kKeepPlaces"},
      {"place", [](const Result& r) { r.placeParts(0); }, "kKeepPlaces"},
  };
  for (const Refusal& row : table) {
    const std::string message = refusal(r, row.use);
    EXPECT_EQ(message.rfind(std::string("Result::") + row.call + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(row.says), std::string::npos) << row.call << ": " << message;
  }
  // What is not kept counts as none of it, and the classes are all there.
  EXPECT_EQ(r.assignmentCount(), 0u);
  EXPECT_EQ(r.joinCount(), 0u);
  EXPECT_EQ(r.warningCount(), 0u);
  EXPECT_EQ(r.classOf(0), r.classOf(2));
}

// Each accessor of a numbered thing, one past the last and none, on a
// result that keeps everything.
TEST(Library, ANumberOutOfRangeIsNamed) {
  const Result r = analyse("struct S { int a; };\nstruct S s;\nint x, *p;\np = &x;\n", {kKeepAll, {}, nullptr});
  const std::uint32_t paths = r.pathCount(), classes = r.classCount();
  ASSERT_EQ(r.structureCount(), 1u);
  const std::vector<Refusal> table = {
      {"path", [=](const Result& r) { r.path(paths); }, "path"},
      {"pathAt", [](const Result& r) { r.pathAt(PathId::None()); }, "path none"},
      {"classOf", [=](const Result& r) { r.classOf(paths); }, "path"},
      {"nextMember", [=](const Result& r) { r.nextMember(paths); }, "path"},
      {"classSize", [=](const Result& r) { r.classSize(classes); }, "class"},
      {"representative", [=](const Result& r) { r.representative(classes); }, "class"},
      {"firstMember", [=](const Result& r) { r.firstMember(classes); }, "class"},
      {"memberNames", [=](const Result& r) { r.memberNames(classes); }, "class"},
      {"relation", [](const Result& r) { r.relation(r.relationCount()); }, "relation"},
      {"relations", [=](const Result& r) { r.relations(paths); }, "path"},
      {"relationOwner", [](const Result& r) { r.relationOwner(r.relationCount()); }, "relation"},
      {"label", [](const Result& r) { r.label(r.labelCount()); }, "label"},
      {"recordPath", [](const Result& r) { r.recordPath(r.recordCount(), true); }, "record"},
      {"recordAt", [](const Result& r) { r.recordAt(RecordId::None()); }, "record none"},
      {"recordText", [](const Result& r) { r.recordText(r.recordCount(), false); }, "record"},
      {"assignment", [](const Result& r) { r.assignment(r.assignmentCount()); }, "assignment"},
      {"assignmentText", [](const Result& r) { r.assignmentText(9, false); }, "assignment 9"},
      {"assignmentNumber", [](const Result& r) { r.assignmentNumber(9); }, "assignment 9"},
      {"variable", [](const Result& r) { r.variable(r.variableCount()); }, "variable"},
      {"structure", [](const Result& r) { r.structure(1); }, "structure 1"},
      {"field", [](const Result& r) { r.field(0, 1); }, "field 1 is out of range (1 field)"},
      {"field", [](const Result& r) { r.field(1, 0); }, "structure 1"},
      {"join", [](const Result& r) { r.join(r.joinCount()); }, "join"},
      {"joinOfPair", [](const Result& r) { r.joinOfPair(r.relationCount()); }, "relation"},
      {"classSizeSoFar", [=](const Result& r) { r.classSizeSoFar(paths); }, "path"},
      {"why", [=](const Result& r) { r.why(0, paths); }, "path"},
      {"why", [=](const Result& r) { r.why(paths); }, "path"},
      {"parentInForest", [=](const Result& r) { r.parentInForest(paths); }, "path"},
      {"joinToParent", [=](const Result& r) { r.joinToParent(paths); }, "path"},
      {"warning", [](const Result& r) { r.warning(r.warningCount()); }, "warning"},
      {"warning", [](const Result& r) { r.warningSpan(r.warningCount()); }, "warning"},
      {"place", [](const Result& r) { r.place(r.placeCount()); }, "place"},
      {"place", [](const Result& r) { r.placeParts(PlaceId::None()); }, "place none"},
      {"placeAt", [](const Result& r) { r.placeAt(r.input().size() + 1); }, "offset"},
      {"position", [](const Result& r) { r.position(r.input().size() + 1); }, "offset"},
      {"looked", [](const Result& r) { r.looked(0); }, "lookup 0 is out of range (0 lookups)"},
  };
  for (const Refusal& row : table) {
    const std::string message = refusal(r, row.use);
    EXPECT_EQ(message.rfind(std::string("Result::") + row.call + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(row.says), std::string::npos) << row.call << ": " << message;
    EXPECT_NE(message.find("out of range"), std::string::npos) << row.call << ": " << message;
  }
  // The end of input is a place; the last of each is there.
  EXPECT_EQ(r.position(static_cast<std::uint32_t>(r.input().size())).line, 5u);
  EXPECT_EQ(r.path(paths - 1), "&x");
}

// Each place's bytes spell its path, with the bytes the scanner skips
// between its characters; a place over lines has a part on each line but
// the one of skipped bytes alone; an offset finds the place that holds it.
TEST(Library, PlacesSpellTheirPaths) {
  const std::string program =
      "struct S { int *f; } s, *q;\nint x, *p;\np = &x;\nq ->\n f = p;\ns . f = & x;\n"
      "q\n\n  ->f = p;\n";
  const Result r = analyse(program, {kKeepPlaces, {}, nullptr});
  struct Expected {
    std::string_view text, path;
    bool left;
    std::vector<std::string_view> parts;
  };
  const std::vector<Expected> expected = {
      {"p", "p", true, {"p"}},
      {"&x", "&x", false, {"&x"}},
      {"q ->\n f", "q->f", true, {"q ->", "f"}},
      {"p", "p", false, {"p"}},
      {"s . f", "s.f", true, {"s . f"}},
      {"& x", "&x", false, {"& x"}},
      {"q\n\n  ->f", "q->f", true, {"q", "->f"}},
      {"p", "p", false, {"p"}},
  };
  ASSERT_EQ(r.placeCount(), expected.size());
  std::uint32_t last = 0;
  for (const PlaceId i : r.places()) {
    const Result::Place p = r.place(i);
    const Expected& e = expected[i];
    EXPECT_EQ(program.substr(p.start, p.end - p.start), e.text) << "place " << i;
    EXPECT_EQ(r.path(p.path), e.path) << "place " << i;
    EXPECT_EQ(p.left, e.left) << "place " << i;
    EXPECT_EQ(p.overLines, e.parts.size() > 1) << "place " << i;
    std::vector<std::string_view> parts;
    for (const Result::Span s : r.placeParts(i))
      parts.push_back(std::string_view(program).substr(s.start, s.end - s.start));
    EXPECT_EQ(parts, e.parts) << "place " << i;
    EXPECT_GE(p.start, last) << "place " << i << " overlaps the one before";
    last = p.end;
    // Its first byte, its last and its end find it; the byte before it does not.
    EXPECT_EQ(r.placeAt(p.start), i);
    EXPECT_EQ(r.placeAt(p.end - 1), i);
    EXPECT_EQ(r.placeAt(p.end), i);
    EXPECT_TRUE(r.placeAt(p.start - 1).isNone()) << "before place " << i;
  }
  EXPECT_TRUE(r.placeAt(0).isNone());
  EXPECT_TRUE(r.placeAt(static_cast<std::uint32_t>(program.size())).isNone());
}

// A place that runs into the next stops where it starts: "p" of "*p" is
// no place of its own, and "a" stops at the next side's first byte.
TEST(Library, APlaceStopsShortOfTheNext) {
  const std::string program = "int *p, x, a;\n*p=x;a=x;\n";
  const Result r = analyse(program, {kKeepPlaces, {}, nullptr});
  std::vector<std::string_view> texts;
  for (const PlaceId i : r.places()) {
    const Result::Place p = r.place(i);
    texts.push_back(std::string_view(program).substr(p.start, p.end - p.start));
  }
  EXPECT_EQ(texts, (std::vector<std::string_view>{"*p", "x", "a", "x"}));
}

// Each warning's span is the text it is about.
TEST(Library, AWarningSpansItsSubject) {
  const std::string program = "int x, *p;\np = 12;\np = x /* open";
  const Result r = analyse(program, {kKeepWarnings, {}, nullptr});
  std::vector<std::pair<std::string, std::string_view>> spans;
  for (const WarningId i : r.warnings()) {
    const Result::Span s = r.warningSpan(i);
    EXPECT_EQ(s.start, r.warning(i).at);
    spans.emplace_back(warningKindName(r.warning(i).kind), std::string_view(program).substr(s.start, s.end - s.start));
  }
  EXPECT_EQ(spans, (std::vector<std::pair<std::string, std::string_view>>{
                       {"number-drops-assignment", "12"},
                       {"unterminated-assignment", "="},
                       {"unterminated-comment", "/*"}}));
}

TEST(Library, WhyRefusesPathsOfTwoClasses) {
  const Result r = analyse("int x, y, *p, *q;\np = &x;\nq = &y;\n", {kKeepChains, {}, nullptr});
  const PathId x = r.find("x"), y = r.find("y");
  ASSERT_NE(r.classOf(x), r.classOf(y));
  const std::string message = refusal(r, [=](const Result& r) { r.why(x, y); });
  EXPECT_EQ(message, "Result::why: paths " + std::to_string(x) + " and " + std::to_string(y) +
                         " are in two classes");
}

// The ranges walk what the counts and the links give.
TEST(Library, RangesAndNames) {
  const Result r = analyse("int x, y, *p, *q;\np = &x;\nq = p;\n*q = y;\n", {kKeepAll, {}, nullptr});
  std::vector<std::string> lines;
  for (ClassId c : r.classes()) {
    std::string line;
    for (std::string_view name : r.memberNames(c))
      line.append(line.empty() ? "" : " ").append(name);
    lines.push_back(line);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"p &x q", "x *q y"}));
  std::vector<std::string> targets;
  for (RelationId rel : r.relations(r.find("q")))
    targets.emplace_back(r.path(r.relation(rel).target));
  EXPECT_EQ(targets, std::vector<std::string>{"*q"});
  std::uint32_t joins = 0;
  for (JoinId j : r.joins())
    joins += r.join(j).record.isNone() ? 0 : 1;
  EXPECT_EQ(joins, 3u);  // three assignments, each merging
  EXPECT_EQ(version(), ALIASCLASSES_VERSION_STRING);
  EXPECT_EQ(warningKindName(WarningKind::BidiControl), "bidi-control");
  EXPECT_EQ(warningKindName(static_cast<WarningKind>(255)), "unknown");
}

// Several threads read one result at once, each with its own cursor, and
// each sees what one thread sees alone.
TEST(Library, ThreadsReadOneResultAtOnce) {
  std::string program = "struct S { int a; int *b; };\nint x, y, *p, *q;\nstruct S s, t;\n";
  for (int i = 0; i < 400; ++i)
    program += i % 3 == 0 ? "p = &x;\n" : i % 3 == 1 ? "q = p;\n" : "t = s;\n";
  auto answers = [](const Result& r) {
    std::string all;
    for (const PlaceId i : r.places()) {
      const Result::Place p = r.place(i);
      all += std::to_string(p.start) + "-" + std::to_string(p.end) + ":" + std::string(r.path(p.path)) + " ";
    }
    Result::Cursor cursor;
    for (AssignmentId i : r.assignments()) {
      const Result::Assignment a = r.assignment(i, cursor);
      const Position at = r.position(a.at);
      all += std::to_string(at.line) + ":" + std::to_string(a.record.value()) + " ";
    }
    all += std::string(r.path(r.find("t.b"))) + " ";
    all += std::to_string(r.why(r.find("q"), r.find("&x")).steps.size());
    return all;
  };
  const std::string alone = answers(analyse(program, {kKeepAll, {}, nullptr}));
  // A result no thread has read yet: its places, its line index and its
  // lookup tables are made while the threads ask.
  const Result r = analyse(program, {kKeepAll, {}, nullptr});
  std::vector<std::string> seen(4);
  std::vector<std::thread> threads;
  for (std::string& s : seen)
    threads.emplace_back([&s, &answers, &r] { s = answers(r); });
  for (std::thread& t : threads)
    t.join();
  for (const std::string& s : seen)
    EXPECT_EQ(s, alone);
}

}  // namespace
}  // namespace aliasclasses
