// What reaches the top level of the token stream: the scanner's rules, with
// comments skipped and declarations and definitions captured on the way.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <tuple>

#include "helpers.h"

namespace aliasclasses {
namespace {

using testing::Tokens;
using testing::topLevelTokens;

struct TokenCase {
  const char* name;
  std::string input;
  Tokens expected;
};
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class TopLevelTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TopLevelTokens, AreReceivedInOrder) {
  EXPECT_EQ(topLevelTokens(GetParam().input), GetParam().expected) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Scanner, TopLevelTokens,
    ::testing::Values(
        TokenCase{"Arrow",
                  "p->f = &x;",
                  {{ID, "p"},
                   {ARROW, "->"},
                   {ID, "f"},
                   {ASSIGN, "="},
                   {AMP, "&"},
                   {ID, "x"},
                   {SEMI, ";"}}},
        TokenCase{
            "StarAndDot",
            "*q = s.g;",
            {{STAR, "*"}, {ID, "q"}, {ASSIGN, "="}, {ID, "s"}, {DOT, "."}, {ID, "g"}, {SEMI, ";"}}},
        TokenCase{"UnderscoreSplitsIdentifiers",
                  "my_var = a1;",
                  {{ID, "my"}, {ID, "var"}, {ASSIGN, "="}, {ID, "a1"}, {SEMI, ";"}}},
        TokenCase{"LoneMinusAndGreaterAreSkipped",
                  "a-b a - > b",
                  {{ID, "a"}, {ID, "b"}, {ID, "a"}, {ID, "b"}}},
        TokenCase{"Numbers", "007 1x", {{NUM, "007"}, {NUM, "1"}, {ID, "x"}}},
        TokenCase{"KeywordsAreExactAndLowerCase",
                  "integer INT long int2",
                  {{ID, "integer"}, {ID, "INT"}, {ID, "long"}, {ID, "int2"}}},
        TokenCase{"StarBeforeCommentEnd", "**/", {{STAR, "*"}, {CMTEND, "*/"}}},
        TokenCase{"StrayCommentEnd", "*/ x", {{CMTEND, "*/"}, {ID, "x"}}},
        TokenCase{"Braces", "{ }", {{LBRACE, "{"}, {RBRACE, "}"}}},
        TokenCase{"DeclarationIsOneSemicolon", "int a, *b;", {{SEMI, ";"}}},
        TokenCase{"DefinitionLeavesItsSemicolon", "struct S { int a; };", {{SEMI, ";"}}},
        TokenCase{"StructWithoutBraceDeclares", "struct S s;", {{SEMI, ";"}}},
        TokenCase{
            "StructureIsAnIdentifierWithoutBrace", "structure x", {{ID, "structure"}, {ID, "x"}}},
        TokenCase{"Comments", "/**/ q /*/ r */ z", {{ID, "q"}, {ID, "z"}}},
        TokenCase{"DeclarationInCommentIsSkipped", "/* int x; */ y", {{ID, "y"}}},
        TokenCase{"NestedComments", "/* a /* b */ int c; */ d", {{ID, "d"}}},
        TokenCase{"DefinitionInComment", "/* struct S { int a; } */ x", {{ID, "x"}}},
        TokenCase{"CarriageReturnIsSkipped", "x\r\ny", {{ID, "x"}, {ID, "y"}}},
        TokenCase{"FormFeedAndVerticalTabAreSkipped", "x\f\vy", {{ID, "x"}, {ID, "y"}}},
        TokenCase{"NulAndHighBytesAreSkipped",
                  std::string("a\0b\x80\xff"
                              "c",
                              6),
                  {{ID, "a"}, {ID, "b"}, {ID, "c"}}},
        TokenCase{"TokenAtEndWithoutNewline", "x", {{ID, "x"}}}, TokenCase{"Empty", "", {}},
        TokenCase{"UnterminatedCommentEndsTheInput", "a /* b c", {{ID, "a"}}},
        TokenCase{"TypeKeywordInStrayBody", "} int", {{RBRACE, "}"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scanner, EndOfInputRepeats) {
  std::string input("x", 1);
  input.append(2, '\0');
  Scanner scanner(input);
  EXPECT_EQ(scanner.next().code, ID);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(scanner.next().code, END);
}

// A token's text is a view of the buffer, so its offset is where it stands;
// the line index turns offsets into lines and columns after the scan.
TEST(Scanner, TokensStandAtTheirOffsets) {
  const std::string source = "a\n  bb->c\r\n*/";
  std::string input = source;
  input.append(2, '\0');
  std::vector<std::tuple<std::string, unsigned, unsigned>> got;
  std::vector<std::uint32_t> offsets;
  {
    Scanner scanner(input);
    for (Token t = scanner.next(); t.code != END; t = scanner.next())
      offsets.push_back(static_cast<std::uint32_t>(t.text.data() - input.data()));
  }
  LineIndex lines;
  for (std::uint32_t o : offsets) {
    const Position p = lines.at(source, o);
    got.emplace_back(std::string(1, source[o]), p.line, p.column);
  }
  const std::vector<std::tuple<std::string, unsigned, unsigned>> expected = {
      {"a", 1, 1}, {"b", 2, 3}, {"-", 2, 5}, {"c", 2, 7}, {"*", 3, 1}};
  EXPECT_EQ(got, expected);
}

// The word "struct" starts a definition whenever a "{" stands anywhere after
// it, and gives back what follows its six letters.
TEST(Scanner, StructPrefixStartsADefinitionWhenABraceFollows) {
  std::string input = "structure { int a; };";
  input.append(2, '\0');
  Scanner scanner(input);
  Token t = scanner.next();
  EXPECT_EQ(t.code, STRUCTDEF);
  EXPECT_EQ(t.text, "struct");
  EXPECT_EQ(scanner.next().text, "ure");
  EXPECT_EQ(scanner.next().code, LBRACE);
}

TEST(Scanner, BraceFarAwayStillMakesADefinition) {
  testing::Scanned s("struct S *p; x = y; /* { */");
  const Declarations& d = s.decls;
  ASSERT_EQ(d.isdef(), 1);
  EXPECT_EQ(d.sdef()[0].name, "S");
  EXPECT_TRUE(d.vartable().empty());
}

// Inputs for scanning ahead on a second thread: batches of 256 tokens, a ring
// of 64 of them, so these cross batch edges and go round the ring.
std::string repeated(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i)
    text += piece;
  return text;
}

std::string numbered(std::size_t count) {
  std::string text = "struct S { int f; int *g; }; struct S s0, *r0;\n";
  for (std::size_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(i % 5000);
    text +=
        "v" + n + " = &w" + n + "; r0->f = v" + n + "; s0 = t" + n + "; /* c */ x" + n + " = *p;\n";
  }
  return text;
}

struct AheadCase {
  const char* name;
  std::string input;
};
void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.name; }

class ScanAhead : public ::testing::TestWithParam<AheadCase> {};

// Every token, with its word number, as a scanner gives them.
std::vector<std::tuple<int, std::string, std::uint32_t>> tokensOf(std::string input, bool ahead) {
  input.append(2, '\0');
  PathSet paths(std::string_view(input).substr(0, input.size() - 2));
  Scanner scanner(input);
  WordsOutsideCaptures words(paths);
  scanner.numberWords(words);
  if (ahead) scanner.scanAhead();
  std::vector<std::tuple<int, std::string, std::uint32_t>> tokens;
  for (Token t = scanner.next();; t = scanner.next()) {
    tokens.emplace_back(t.code, std::string(t.text), t.word);
    if (t.code == END) break;
  }
  return tokens;
}

TEST_P(ScanAhead, GivesTheSameTokensAndWords) {
  const auto alone = tokensOf(GetParam().input, false);
  EXPECT_EQ(tokensOf(GetParam().input, true), alone);
}

TEST_P(ScanAhead, GivesTheSameReport) {
  Analysis one(GetParam().input), two(GetParam().input);
  one.threads = 1;
  two.threads = 2;
  one.run();
  two.run();
  EXPECT_EQ(testing::reportOf(one), testing::reportOf(two));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ScanAhead,
    ::testing::Values(AheadCase{"Empty", ""}, AheadCase{"OneToken", "x"},
                      AheadCase{"OneBatchExactly", repeated("a = b;", 64)},  // 256 tokens
                      AheadCase{"OneBatchAndEnd", repeated("a = b;", 64) + "c"},
                      AheadCase{"RoundTheRing", numbered(3000)},
                      AheadCase{"DefinitionsAcrossBatches",
                                repeated("struct T { int a; int *b; }; struct T t; u = t; ", 900)},
                      AheadCase{"OpenCommentToTheEnd",
                                numbered(400) + "/* " + repeated("x = y; ", 2000)}),
    [](const auto& info) { return std::string(info.param.name); });

// Every token as a scanner gives it, with where it stands, its word number
// and whether its text is the input's own at that place when it is handed
// out; and whether the buffer holds the input again once the scan is over.
struct Scan {
  std::vector<std::tuple<int, std::uint32_t, std::size_t, std::uint32_t>> tokens;
  bool textsAsInInput = true;
  bool bufferAsInInput = false;
};

// With `workers`, they scan pieces of about `workerPieceBytes` at once.
Scan scanInPieces(const std::string& input, std::size_t pieceBytes, bool tellSkipped,
                  unsigned workers = 0, std::size_t workerPieceBytes = 0) {
  std::string buffer = input;
  buffer.append(2, '\0');
  const std::string terminated = buffer;
  PathSet paths(std::string_view(buffer).substr(0, input.size()));
  Scan scan;
  {
    Scanner scanner(buffer, tellSkipped, pieceBytes);
    WordsOutsideCaptures words(paths);
    scanner.numberWords(words);
    scanner.scanAhead(workers, workerPieceBytes);
    for (Token t = scanner.next();; t = scanner.next()) {
      const auto offset = static_cast<std::uint32_t>(t.text.data() - buffer.data());
      scan.tokens.emplace_back(t.code, offset, t.text.size(), t.word);
      scan.textsAsInInput =
          scan.textsAsInInput && input.compare(offset, t.text.size(), t.text) == 0;
      if (t.code == END) break;
    }
  }
  scan.bufferAsInInput = buffer == terminated;
  return scan;
}

std::string highBytes() {
  std::string bytes;
  for (int b = 128; b < 256; ++b)
    bytes += static_cast<char>(b);
  return bytes;
}

// Inputs whose tokens pieces of a few bytes cut in every way: names and
// numbers longer than a piece, words made of "struct"s before a brace and
// without one, the two-byte tokens and runs of "*" and "/" in turn, skipped
// bytes, white space, NUL bytes.
std::vector<std::string> pieceInputs() {
  std::vector<std::string> inputs = {
      "",
      "x",
      numbered(40),
      "abcdefghijklmnopqrstuvwxyz0123456789 = q;",
      "x = 12345678901234567890123; y = 1234567890abcdefghijk;",
      repeated("struct", 9) + "ab { } " + repeated("struct", 7) + "12struct3 {",
      repeated("struct", 9) + "ab " + repeated("struct", 5) + " structx int double float char",
      "intx integer doublex structs struct1 {",
      repeated("*/", 20) + " " + repeated("/*", 21) + " **/ //** ->->-> -> - > *//*",
      "p->f = *q; a.b = &c; " + repeated("-", 17) + ">" + repeated(">", 9),
      repeated("_", 30) + "a" + highBytes() + "b_c = d;" + repeated("\xc3\xa9", 20),
      std::string("a").append(repeated(" ", 30)).append("b").append(repeated("\n\t", 20)) + "c",
      std::string("x\0=\0\0\0\0\0\0\0\0\0y;\0", 14),
  };
  std::mt19937 random(19);
  const std::string alphabet("abst rcu1209*/-> _\x80;={}&.\n\0", 27);
  for (int n = 0; n < 300; ++n) {
    std::string text;
    for (std::size_t i = random() % 200; i > 0; --i) {
      if (random() % 8 == 0)
        text += random() % 2 ? "struct" : "int";
      else
        text += alphabet[random() % alphabet.size()];
    }
    inputs.push_back(text);
  }
  return inputs;
}

// Pieces of any size give the tokens of one piece, with their words, on one
// thread or two, and leave the input as it was.
TEST(ScanPieces, GiveTheTokensOfOnePiece) {
  for (const std::string& input : pieceInputs()) {
    for (const bool tellSkipped : {false, true}) {
      const Scan whole = scanInPieces(input, SIZE_MAX, tellSkipped);
      for (const std::size_t bytes : {8, 9, 10, 11, 13, 16, 31, 64}) {
        for (const unsigned workers : {0u, 1u}) {
          const Scan pieces = scanInPieces(input, bytes, tellSkipped, workers);
          EXPECT_EQ(pieces.tokens, whole.tokens)
              << bytes << "-byte pieces, skipped bytes told: " << tellSkipped << ", on "
              << ::testing::PrintToString(input);
          EXPECT_TRUE(pieces.textsAsInInput) << bytes << ": " << ::testing::PrintToString(input);
          EXPECT_TRUE(pieces.bufferAsInInput) << bytes << ": " << ::testing::PrintToString(input);
        }
      }
    }
  }
}

// Pieces that workers scan at once, cut at line ends and, on lines longer
// than a piece, between any two bytes that no match holds both of, give
// the same tokens and words as one scan.
TEST(ScanPieces, ScannedAtOnceGiveTheTokensOfOneScan) {
  for (const std::string& input : pieceInputs()) {
    for (const bool tellSkipped : {false, true}) {
      const Scan whole = scanInPieces(input, SIZE_MAX, tellSkipped);
      for (const std::size_t workerPieces : {1, 2, 5, 40}) {
        for (const unsigned workers : {1u, 3u}) {
          const Scan pieces = scanInPieces(input, SIZE_MAX, tellSkipped, workers, workerPieces);
          EXPECT_EQ(pieces.tokens, whole.tokens)
              << workers << " workers, pieces of " << workerPieces << ", skipped bytes told: "
              << tellSkipped << ", on " << ::testing::PrintToString(input);
          EXPECT_TRUE(pieces.textsAsInInput) << ::testing::PrintToString(input);
          EXPECT_TRUE(pieces.bufferAsInInput) << ::testing::PrintToString(input);
        }
      }
    }
  }
}

}  // namespace
}  // namespace aliasclasses
