// The analysis does not depend on where the input is cut nor on how many
// threads scan it, capture its statements and look up its paths' bases: on
// the corpus (the examples and the fuzz seeds), on every benchmark shape
// and on inputs whose line ends fall inside every capture, the classes, the
// paths (their numbers, texts and whether each is a view of the input),
// the assignments and everything an observer is told are the same for 1,
// 2, 3, 4, 8 and 16 threads, with pieces of the default size and with
// pieces cut at every line end (on a line with none, at every place a scan
// may go on), and, unobserved, with stretches of statements of the default
// size, of one statement each (so that a stretch of more than eight tokens
// is taken by the calling thread), and of five tokens.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/phases.h"
#include "core/observer.h"
#include "generator.h"
#include "helpers.h"

namespace aliasclasses::bench {
// A shape is named by its name in the test's messages.
void PrintTo(const ShapeInfo& s, std::ostream* os) { *os << s.name; }
}  // namespace aliasclasses::bench

namespace aliasclasses {
namespace {

namespace fs = std::filesystem;

// Everything an observer is told, but word numbers, which name no output,
// one call a line.
class Log : public Observer {
 public:
  std::string text;

  void strayCommentEnd(std::uint32_t at) override { line("stray */", at); }
  void unterminated(Open capture, std::uint32_t opened) override {
    line("unterminated", static_cast<int>(capture), opened);
  }
  void skippedBytes(std::uint32_t at, std::uint32_t length) override {
    line("skipped", at, length);
  }
  void lineComment(std::uint32_t at) override { line("//", at); }
  void literal(std::uint32_t open, std::uint32_t close) override { line("literal", open, close); }
  void nestedComment(std::uint32_t inner, std::uint32_t outer, std::uint32_t end) override {
    line("nested", inner, outer, end);
  }
  void definitionClosed(std::uint32_t brace, std::string_view name) override {
    line("closed", brace, name);
  }
  void structureNotDefinedYet(std::string_view variable, std::string_view structure) override {
    line("undefined", variable, structure);
  }
  void definitionWithoutBrace(std::string_view word, std::string_view name,
                              std::string_view taken) override {
    line("no brace", word, name, taken);
  }
  void initializer(std::uint32_t assign) override { line("initializer", assign); }
  void declarationRunsOn(std::string_view keyword, std::uint32_t at, std::uint32_t end) override {
    line("runs on", keyword, at, end);
  }
  void declarationEnded(std::uint32_t end) override { line("ended", end); }
  void secondDeclaration(std::uint32_t at, std::uint32_t first, std::string_view name,
                         int kind) override {
    line("second", at, first, name, kind);
  }
  void assignmentRead(const AssignmentRead& a) override {
    line("read", a.lhs, a.rhs, a.leftCount, a.rightCount, a.assign, a.number, a.recorded,
         a.unterminated);
  }
  void statementSkipped(std::string_view first, std::uint32_t end) override {
    line("skipped statement", first, end);
  }
  void pathCopied(std::uint32_t element, std::uint32_t from) override {
    line("copied", element, from);
  }
  void sideNotFound(std::size_t record, bool right, std::string_view side) override {
    line("not found", record, right, side);
  }
  void relationNotRecorded(std::uint32_t path, std::string_view base,
                           std::string_view label) override {
    line("not recorded", path, base, label);
  }
  void merging(std::uint32_t x, std::uint32_t y, std::uint32_t pairs) override {
    line("merging", x, y, pairs);
  }

 private:
  template <class... Parts>
  void line(const Parts&... parts) {
    std::ostringstream out;
    ((out << parts << ' '), ...);
    text += out.str() + '\n';
  }
};

struct Outcome {
  std::string report;
  std::string paths;
  std::string log;
};

// Each path's number, text and place in the input (none for a copy), and
// each assignment's sides.
std::string pathsOf(const Analysis& a) {
  std::string out;
  for (std::uint32_t e = 0; e < a.setB().size(); ++e)
    out.append(std::to_string(e))
        .append(" ")
        .append(a.setB()[e])
        .append(" ")
        .append(std::to_string(a.setB().sourceOffset(e)))
        .append("\n");
  const AssignTable& assigns = a.statements().assignTable();
  for (std::size_t i = 0; i < assigns.size(); ++i)
    out.append(std::to_string(assigns[i].lhs))
        .append(" = ")
        .append(std::to_string(assigns[i].rhs))
        .append("\n");
  return out;
}

struct Piecing {
  unsigned threads = 1;
  std::size_t pieceBytes = 0;
  std::size_t unitTokens = 0;
};

Outcome analysed(const std::string& input, Piecing p, bool observed) {
  Analysis a(input);
  Log log;
  if (observed) a.observe(&log);
  a.threads = p.threads;
  a.pieceBytes = p.pieceBytes;
  a.unitTokens = p.unitTokens;
  a.scan();
  std::string paths = pathsOf(a);
  a.merge();
  a.number();
  return {testing::reportOf(a), std::move(paths), log.text};
}

// Every count of threads, with pieces of the default size and of one byte,
// and stretches of every size above, gives what one thread gives, observed
// and not.
void sameInEveryPiecing(const std::string& input) {
  for (const bool observed : {false, true}) {
    const Outcome one = analysed(input, {}, observed);
    for (const unsigned threads : {2u, 3u, 4u, 8u, 16u}) {
      for (const std::size_t pieceBytes : {std::size_t{0}, std::size_t{1}}) {
        for (const std::size_t unitTokens : {std::size_t{0}, std::size_t{1}, std::size_t{5}}) {
          if (observed && unitTokens != 0) continue;
          const Outcome many = analysed(input, {threads, pieceBytes, unitTokens}, observed);
          // Compared whole, not through EXPECT_EQ, which would print megabytes.
          const auto where = [&] {
            return ::testing::Message() << threads << " threads, pieces of " << pieceBytes
                                        << ", stretches of " << unitTokens << ", observed "
                                        << observed;
          };
          EXPECT_TRUE(many.report == one.report) << where();
          EXPECT_TRUE(many.paths == one.paths) << where();
          EXPECT_TRUE(many.log == one.log) << where();
        }
      }
    }
  }
}

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Pieces, CorpusIsTheSameInEveryPiecing) {
  std::size_t files = 0;
  for (const char* dir : {ALIASCLASSES_EXAMPLES, ALIASCLASSES_SEEDS})
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
      if (!e.is_regular_file() || e.path().extension() != ".c") continue;
      SCOPED_TRACE(e.path().string());
      sameInEveryPiecing(contents(e.path()));
      ++files;
    }
  EXPECT_GT(files, 20u) << "the corpus was not found";
}

// Pieces cut at every line end start inside every capture and every
// statement: a comment, a nested one, a definition, a declaration list and
// a list nested in another, a left side, a right side, a right side longer
// than the window, and a word that runs on after "struct" across no line.
// Stretches of statements are captured before the declarations after
// them are read, and joined after: names used before they are declared
// as structure variables, and after.
TEST(Pieces, LineEndsInsideEveryCapture) {
  const std::vector<std::string> inputs = {
      "int\n*p\n,\nx\n;\np\n=\n&\nx\n;\n",
      "/* a\n = b;\n /* c = d; */\n e = f; */\ng = h;\n*/\n",
      "struct\nS\n{\nint\n*f\n;\nstruct\nS\n*n\n;\n}\n;\nstruct S s, *t;\nt\n->\nn = &s;\ns.f = t->f;\n",
      "int a, b\nint c,\n*d = e\n;\nd = &a;\n",
      "p =\nq\n->\nr\n->\ns\n;\n*p\n=\n*\n*\nq;\nx = y\n",
      "structstruct\nstructab {\n} structx;\nint q; q = structx;\n",
      "a = b = c;\nd = 1 + e;\n\n\n\n;;;\nf\n=\n\"g\n\" ;\n// h = i;\nj = k; // l\n",
      "struct S { int f; struct S *n; };\ns = v;\n*s = w;\nr = p;\np = *r;\nstruct S *p, *r, s;\n"
      "p = r;\n*p = s.f;\nr->n = p;\ns = v;\n*s = w;\n",
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    sameInEveryPiecing(input);
  }
}

class PiecesOnShape : public ::testing::TestWithParam<bench::ShapeInfo> {};

// 192 KiB: three pieces of the default size, thousands of one line, and
// paths enough for the prefix pass to look up on threads.
TEST_P(PiecesOnShape, IsTheSameInEveryPiecing) {
  const std::string text = bench::generated(GetParam().shape, std::uint64_t{192} << 10);
  ASSERT_FALSE(text.empty());
  ASSERT_GE(text.size(), (std::size_t{192} << 10) - 1024);
  sameInEveryPiecing(text);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PiecesOnShape,
                         ::testing::ValuesIn(bench::shapes().begin(), bench::shapes().end()),
                         [](const auto& info) {
                           std::string name(info.param.name);
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace aliasclasses
