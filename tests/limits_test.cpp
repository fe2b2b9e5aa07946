// No fixed capacity, the end of input inside every capture, and nesting as
// deep as the input goes.
#include <gtest/gtest.h>

#include <cstdio>

#include "helpers.h"
#include "text/read_all.h"

namespace aliasclasses {
namespace {

using testing::classesOf;

// A stream is read up to the limit and no further: an endless one ends
// soon after it, a regular file larger than the limit is not read at all.
TEST(InputLimit, ReadingStopsAtTheLimit) {
  constexpr std::size_t kMost = 100000, kChunk = 1 << 16;
  std::FILE* zero = std::fopen("/dev/zero", "r");
  ASSERT_NE(zero, nullptr);
  std::string bytes;
  EXPECT_EQ(readAll(zero, bytes, kMost), ReadAll::TooLarge);
  EXPECT_LE(bytes.size(), kMost);
  EXPECT_LE(static_cast<std::size_t>(std::ftell(zero)), kMost + kChunk);
  std::fclose(zero);

  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const std::string content(kMost, 'x');
  std::fwrite(content.data(), 1, content.size(), file);
  std::rewind(file);
  bytes.clear();
  EXPECT_EQ(readAll(file, bytes, kMost - 1), ReadAll::TooLarge);
  EXPECT_EQ(std::ftell(file), 0);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(readAll(file, bytes, kMost), ReadAll::Whole);
  EXPECT_TRUE(bytes == content);
  EXPECT_GE(bytes.capacity(), kMost + 2);
  std::fclose(file);
}

// Through a pipe, where the size is not known before: exactly the limit is
// read whole, a byte more is refused.
TEST(InputLimit, PipeOfTheLimitAndOneByteMore) {
  constexpr std::size_t kMost = 300000;
  for (const std::size_t size : {kMost, kMost + 1}) {
    const std::string command = "head -c " + std::to_string(size) + " /dev/zero";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string bytes;
    EXPECT_EQ(readAll(pipe, bytes, kMost), size == kMost ? ReadAll::Whole : ReadAll::TooLarge)
        << size;
    if (size == kMost) {
      EXPECT_EQ(bytes.size(), kMost);
    }
    pclose(pipe);
  }
}

TEST(Capacity, TablesGrowWithoutBound) {
  std::string input;
  for (int d = 0; d < 40; ++d) {
    input += "struct D" + std::to_string(d) + " {";
    for (int f = 0; f < 40; ++f)
      input += " int field" + std::to_string(f) + ";";
    input += " };\n";
  }
  input += "struct D39 s, t;\n";
  for (int v = 0; v < 500; ++v)
    input += "int variable" + std::to_string(v) + ";\n";
  input += "t = s;\n";
  for (int v = 0; v + 1 < 500; ++v)
    input += "variable" + std::to_string(v) + " = variable" + std::to_string(v + 1) + ";\n";
  Analysis a(input);
  a.run();
  EXPECT_EQ(a.declarations().isdef(), 40);
  EXPECT_EQ(a.declarations().sdef()[39].fields.size(), 40u);
  EXPECT_EQ(a.declarations().vartable().size(), 502u);
  EXPECT_EQ(a.statements().assignTable().size(), 500u);
  ASSERT_EQ(a.setB().size(), 2u + 80u + 500u);
  const std::string report = testing::reportOf(a);
  EXPECT_NE(report.find("\n { t.field39  , s.field39 }\n"), std::string::npos);
  EXPECT_NE(report.find("\n { variable0  , variable1  , variable2 "), std::string::npos);
  EXPECT_NE(report.find(" , variable499 }\n"), std::string::npos);
}

TEST(EndOfInput, EndsEveryOpenCapture) {
  struct Case {
    const char* name;
    const char* input;
    const char* classes;
  };
  const Case cases[] = {
      {"UnterminatedComment", "x = y; /* z = w;", "\n { x  , y }"},
      {"UnfinishedDeclaration", "x = y; int a, *b", "\n { x  , y }"},
      {"UnfinishedRightSide", "x = y", "\n { x  , y }"},
      {"UnfinishedRightSideWithNumber", "x = y 5", "\n { x }"},
      {"TokensAfterTheLastSemicolon", "x y", ""},
      {"NestedCapturesAllEnd", "x = u struct A { struct B { int a; } struct U u; * ",
       "\n { x  , u }"},
      // u is declared while its index, 1, has no record yet; the outer
      // definition then fills record 1 with c and d, which u's paths take.
      {"IndexWithoutRecordYet", "struct A { struct B { int b; } struct U u; c d } x = &u;",
       "\n { x  , &u }\n { u }\n { u.c }\n { u.d }"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(classesOf(c.input), c.classes) << c.name;
}

TEST(EndOfInput, UnfinishedDefinitionKeepsItsFields) {
  Analysis a("struct A { int a; int *b");
  a.run();
  ASSERT_EQ(a.declarations().isdef(), 1);
  EXPECT_EQ(a.declarations().sdef()[0].fields.size(), 2u);
}

// Deep nestings at a size where any nesting on the call stack would have
// overflowed it long before.
constexpr int kDepth = 300000;

std::string repeat(std::string_view s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

TEST(Nesting, CommentsInsideComments) {
  EXPECT_EQ(classesOf(repeat("/* ", kDepth) + repeat("*/ ", kDepth) + "x = y;"), "\n { x  , y }");
  EXPECT_EQ(classesOf(repeat("/* ", kDepth) + "x = y;"), "");
}

TEST(Nesting, DeclarationsWithoutTheirSemicolon) {
  Analysis a(repeat("int a ", kDepth) + "; x = y;");
  a.run();
  EXPECT_EQ(a.declarations().vartable().size(), static_cast<std::size_t>(kDepth));
  EXPECT_EQ(testing::reportOf(a), "\n The equivalence classes : \n\n { x  , y }\n");
}

TEST(Nesting, DefinitionsInsideDefinitions) {
  Analysis a(repeat("struct{ ", kDepth) + repeat("} ", kDepth));
  a.run();
  EXPECT_EQ(a.declarations().isdef(), kDepth);
}

TEST(Nesting, MergesAlongLongChains) {
  // p0 = &p1; ... and q0 = &q1; ..., then p0 = q0: the join of the heads is
  // carried down both chains, one level per pair of links.
  constexpr int n = kDepth / 2;
  std::string input;
  for (const char* chain : {"p", "q"})
    for (int i = 0; i < n; ++i)
      input +=
          std::string(chain) + std::to_string(i) + " = &" + chain + std::to_string(i + 1) + ";\n";
  input += "p0 = q0;\n";
  const std::string classes = classesOf(input);
  EXPECT_EQ(classes.substr(0, 32), "\n { p0  , &p1  , q0  , &q1 }\n { ");
  EXPECT_NE(classes.find("\n { p" + std::to_string(n) + "  , q" + std::to_string(n) + " }"),
            std::string::npos);
  EXPECT_EQ(std::count(classes.begin(), classes.end(), '\n'), n + 1);
}

}  // namespace
}  // namespace aliasclasses
