// Hostile inputs and hostile surroundings, each run through the command with
// its expected outcome. Large inputs are generated here, never committed.
#include <gtest/gtest.h>

#include <filesystem>

#include "helpers.h"
#include "run_command.h"

namespace aliasclasses {
namespace {

namespace fs = std::filesystem;

const std::string kBinary = ALIASCLASSES_BINARY;
const std::string kFrame = "\n The equivalence classes : \n";

std::string repeat(std::string_view s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i)
    out += s;
  return out;
}

// The command on `bytes`, with the call stack limited to `stackKb` when given.
CommandResult runOn(const std::string& bytes, int stackKb = 0) {
  const TempFile file("input.c", bytes);
  const std::string path = file.path().string();
  if (stackKb == 0) return runCommand({kBinary, path});
  return runCommand({"/bin/sh", "-c",
                     "ulimit -s " + std::to_string(stackKb) + " && exec \"$0\" \"$1\"", kBinary,
                     path});
}

// Compares without printing a report of many megabytes on a failure.
void expectReport(const CommandResult& r, const std::string& classes, const char* name) {
  EXPECT_EQ(r.status, 0) << name;
  EXPECT_EQ(r.err, "") << name;
  EXPECT_EQ(r.out.size(), kFrame.size() + classes.size() + 1) << name;
  EXPECT_TRUE(r.out == kFrame + classes + "\n") << name << ": " << r.out.substr(0, 200);
}

std::string highBytes() {
  std::string s;
  for (int b = 128; b < 256; ++b)
    s += static_cast<char>(b);
  return s;
}

struct ByteCase {
  const char* name;
  std::string input;
  std::string classes;
};

// Bytes that no rule names are skipped wherever they stand, so they never
// end up inside a path: around them the input reads as if they were absent.
TEST(HostileBytes, AreSkipped) {
  const ByteCase cases[] = {
      {"EmptyFile", "", ""},
      {"OnlyNulBytes", std::string(1 << 20, '\0'), ""},
      {"NulBytesBetweenTokens", std::string("x\0=\0y\0;", 6), "\n { x  , y }"},
      {"AllHighBytes", repeat(highBytes(), 64), ""},
      {"HighBytesBetweenTokens", "x\x80 =\xff y" + highBytes() + ";", "\n { x  , y }"},
      {"HighByteSplitsAWord",
       "ab\xc3\xa9"
       "cd = x;",
       "\n { abcd  , x }"},
      {"CarriageReturnLineEnds", "int x, *p;\r\np = &x;\r\n", "\n { p  , &x }\n { x }"},
      {"CarriageReturnsAlone", "x = y;\ry = z;\r", "\n { x  , y  , z }"},
  };
  for (const ByteCase& c : cases)
    expectReport(runOn(c.input), c.classes, c.name);
}

// No name is ever truncated, however long.
TEST(HostileSizes, SixtyFourMegabyteIdentifier) {
  const std::string name(64u << 20, 'a');
  expectReport(runOn(name), "", "alone");
  expectReport(runOn("x = " + name), "\n { x  , " + name + " }", "as a right side");
}

// Every "struct" has a "{" after it, so each one starts a definition inside
// the one before; the end of input completes them all.
TEST(HostileSizes, StructWordsBeforeOneBrace) {
  constexpr std::size_t n = 1000000;
  const struct {
    const char* name;
    std::string input;
  } cases[] = {
      {"Words", repeat("struct ", n) + "{"},
      // One word: each "struct" at the start of what is left of it is
      // another definition.
      {"OneWord", repeat("struct", n) + "{"},
  };
  for (const auto& c : cases) {
    expectReport(runOn(c.input), "", c.name);
    Analysis a(c.input);
    a.run();
    EXPECT_EQ(a.declarations().isdef(), static_cast<int>(n)) << c.name;
  }
}

// The small shape of the case above: the word's two "struct"s open two
// definitions, and the rest of the word names the inner one.
TEST(HostileSizes, WordOfStructsSplitsIntoDefinitions) {
  const testing::Scanned s("structstructab { } { } }");
  ASSERT_EQ(s.decls.isdef(), 2);
  EXPECT_EQ(s.decls.sdef()[0].name, "ab");
  EXPECT_EQ(s.decls.sdef()[1].name, "{");
  EXPECT_TRUE(s.tokens.empty());
}

// Nestings a million deep run within a call stack of 1 MB, about a byte a
// level: none of them may nest on the call stack.
constexpr int kSmallStackKb = 1024;
constexpr std::size_t kDepth = 1000000;

TEST(HostileNesting, RunsWithinASmallStack) {
  const ByteCase cases[] = {
      {"CommentsInsideComments", repeat("/* ", kDepth) + repeat("*/ ", kDepth) + "x = y;",
       "\n { x  , y }"},
      {"DeclarationsWithoutSemicolons", repeat("int a ", kDepth) + "; x = y;", "\n { x  , y }"},
      // Each definition passes over one "}" after its name "{" and ends at the next.
      {"DefinitionsInsideDefinitions",
       repeat("struct{ ", kDepth) + repeat("} ", 2 * kDepth) + "x = y;", "\n { x  , y }"},
      {"UnclosedDefinitionsAtTheEnd", "x = y; " + repeat("struct{ int a; ", kDepth),
       "\n { x  , y }"},
  };
  for (const ByteCase& c : cases)
    expectReport(runOn(c.input, kSmallStackKb), c.classes, c.name);
}

TEST(HostileNesting, MergesAlongLongChainsWithinASmallStack) {
  constexpr std::size_t n = 200000;
  std::string input;
  for (const char* chain : {"p", "q"})
    for (std::size_t i = 0; i < n; ++i)
      input +=
          std::string(chain) + std::to_string(i) + " = &" + chain + std::to_string(i + 1) + ";\n";
  input += "p0 = q0;\n";
  const CommandResult r = runOn(input, kSmallStackKb);
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with(kFrame + "\n { p0  , &p1  , q0  , &q1 }\n"));
  EXPECT_TRUE(r.out.ends_with("\n { p" + std::to_string(n) + "  , q" + std::to_string(n) + " }\n"));
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), static_cast<std::ptrdiff_t>(n) + 4);
}

// A report that cannot be written fails with one message, however far the
// writing got; the same holds when standard output is closed.
TEST(HostileOutput, ReportThatCannotBeWritten) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::string input;
  for (int i = 0; i < 20000; ++i)
    input.append("a").append(std::to_string(i)).append(" = b;\n");
  const TempFile file("input.c", input);
  const std::string path = file.path().string();
  const CommandResult results[] = {
      runCommand({kBinary, path}, "/dev/full"),
      runCommand({"/bin/sh", "-c", "exec \"$0\" \"$1\" >&-", kBinary, path}),
  };
  for (const CommandResult& r : results) {
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("aliasclasses: cannot write standard output: ")) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
}  // namespace aliasclasses
