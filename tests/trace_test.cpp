// The trace stays in proportion to the merges: a large class is named by
// its size rather than listed, and deep merges are indented no further.
#include <gtest/gtest.h>

#include <sstream>

#include "diagnostics_helpers.h"
#include "outputs/wording.h"

namespace aliasclasses {
namespace {

std::vector<std::string> traceLines(const std::string& input) {
  testing::Analysed r(input, true);
  std::vector<std::string> lines;
  std::istringstream in(r.trace);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

TEST(Trace, LargeClassesAreNamedBySize) {
  std::string input;
  for (int i = 0; i < 11; ++i)
    input += cat("a", i, " = a", i + 1, ";\n");
  const std::vector<std::string> lines = traceLines(input);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_NE(lines[9].find(": 0 'a0', 1 'a1', 2 'a2', 3 'a3', 4 'a4', 5 'a5', 6 'a6', 7 'a7', 8 "
                          "'a8' and 9 'a9' take 10 'a10'."),
            std::string::npos)
      << lines[9];
  EXPECT_NE(lines[10].find(": the 11 paths of the class of 10 'a10' take 11 'a11'."),
            std::string::npos)
      << lines[10];
}

// Sides looked up once every path was read, and that are no path, keep
// their texts: both sides of one assignment, the right one told first.
TEST(Trace, SidesFoundNoPathAtTheEndKeepTheirTexts) {
  const std::vector<std::string> lines = traceLines("u = v;\nx *p = a . b . c;\nw = u;");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1],
            "2. ('x*p', 'a.b.c') at line 2: the left side 'x*p' is not an access path and the "
            "right side 'a.b.c' is "
            "not an access path: no merge.");
}

TEST(Trace, DeepMergesAreIndentedNoFurther) {
  // Two chains of pointers joined at their heads: each level's merge is
  // carried from the one above it.
  std::string input;
  for (const char* chain : {"p", "q"})
    for (int i = 0; i < 15; ++i)
      input += cat(chain, i, " = &", chain, i + 1, ";\n");
  input += "p0 = q0;\n";
  const std::vector<std::string> lines = traceLines(input);
  ASSERT_EQ(lines.size(), 31u + 15u);
  EXPECT_TRUE(lines[31].starts_with("   Pair "));
  EXPECT_TRUE(lines[40].starts_with(std::string(30, ' ') + "Pair "));
  EXPECT_TRUE(lines[45].starts_with(std::string(30, ' ') + "Pair ")) << lines[45];
}

}  // namespace
}  // namespace aliasclasses
