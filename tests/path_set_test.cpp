// The access-path set numbers each distinct text once, in order of first
// appearance. A text is found whichever way it was made: the regular shapes
// by their words, every other text by its text; after the lookup tables
// are released they are made again on the next question.
#include "core/path_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace aliasclasses {
namespace {

// A set over `source`, which must outlive it, with the two bytes it may read past the end.
struct SetOver {
  explicit SetOver(std::string text) : source(text.append(2, '\0')), set(view()) {}
  std::string_view view() const { return std::string_view(source).substr(0, source.size() - 2); }
  std::string source;
  PathSet set;
};

// Every shape, and texts of no shape that look like one.
const std::vector<std::string> kPaths = {
    "p",   "*p",  "&p", "s.f", "s->f", "f.s", "*s", "q",  "**p", "&*p", "p.",   "->f", "s.f.g",
    "a*b", "s-f", "p1", "P",   "s.F",  "*",   "&",  "x_", "9",   "s.9", "s->9", "s->", "s.f->g"};

TEST(PathSet, NumbersTextsInOrderOfFirstAppearance) {
  PathSet set;
  for (std::uint32_t i = 0; i < kPaths.size(); ++i) {
    const auto [element, appended] = set.insert(kPaths[i], false);
    ASSERT_EQ(element, i) << kPaths[i];
    EXPECT_TRUE(appended);
  }
  for (std::uint32_t i = 0; i < kPaths.size(); ++i) {
    EXPECT_EQ(set.insert(kPaths[i], false), std::pair(i, false)) << kPaths[i];
    EXPECT_EQ(set.find(kPaths[i]), i) << kPaths[i];
    EXPECT_EQ(set[i], kPaths[i]);
  }
  EXPECT_EQ(set.size(), kPaths.size());
}

TEST(PathSet, LookupsThatMissGiveNone) {
  PathSet set;
  for (const char* text : {"p", "*p", "s.f", "a*b"})
    set.append(text, false);
  for (const char* text : {"q", "&p", "**p", "s->f", "f.s", "s.g", "t.f", "a*c", "", "pp", "*"})
    EXPECT_EQ(set.find(text), kNone) << text;
}

// A shaped text inserted by its words is the one inserted or found by its text.
TEST(PathSet, AShapedInsertFindsThePathOfItsText) {
  PathSet set;
  const std::uint32_t s = set.word("s"), f = set.word("f");
  EXPECT_EQ(set.append("s.f", false), 0u);
  EXPECT_EQ(set.insertShaped(PathSet::Shape::Dot, s, f, "s.f", false), std::pair(0u, false));
  EXPECT_EQ(set.insertShaped(PathSet::Shape::Arrow, s, f, "s->f", false), std::pair(1u, true));
  EXPECT_EQ(set.insertShaped(PathSet::Shape::Deref, s, 0, "*s", false), std::pair(2u, true));
  EXPECT_EQ(set.find(std::string("s") + "->" + "f"), 1u);
  EXPECT_EQ(set.find("*s"), 2u);
  EXPECT_EQ(set.find("&s"), kNone);
}

// A view of the source is kept as its offset; any other text is copied, and
// stays readable after the text it was given is gone.
TEST(PathSet, KeepsViewsOfTheSourceAndCopiesOthers) {
  SetOver over("p = q->f;");
  const std::string_view source = over.view();
  EXPECT_EQ(over.set.append(source.substr(4, 4), true), 0u);  // "q->f"
  {
    std::string made = "*q";
    EXPECT_EQ(over.set.append(made, false), 1u);
    made = "xx";
  }
  EXPECT_EQ(over.set.sourceOffset(0), 4u);
  EXPECT_EQ(over.set.sourceOffset(1), UINT32_MAX);
  EXPECT_EQ(over.set[0], "q->f");
  EXPECT_EQ(over.set[1], "*q");
  EXPECT_EQ(over.set.source(), source);
}

// Many paths of every shape, past every table's first size; released and
// made again from the texts, the lookups give the same elements, and new
// paths go on from the last number.
TEST(PathSet, GrowsAndRebuildsItsLookups) {
  std::vector<std::string> texts;
  for (int i = 0; i < 20000; ++i) {
    std::string w = std::to_string(i), v = std::to_string(i % 97);
    w.insert(w.begin(), 'w');
    v.insert(v.begin(), 'v');
    for (const std::string& t : {w, "*" + w, "&" + w, w + "." + v, w + "->" + v, w + "*" + v})
      texts.push_back(t);
  }
  PathSet set;
  for (std::uint32_t i = 0; i < texts.size(); ++i)
    ASSERT_EQ(set.append(texts[i], false), i) << texts[i];
  set.releaseLookups();
  for (std::uint32_t i = 0; i < texts.size(); i += 7)
    ASSERT_EQ(set.find(texts[i]), i) << texts[i];
  EXPECT_EQ(set.find("w20000"), kNone);
  EXPECT_EQ(set.append("w20000", false), texts.size());
  EXPECT_EQ(set.append(texts[5], false), 5u);
}

}  // namespace
}  // namespace aliasclasses
