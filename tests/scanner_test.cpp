// What reaches the top level of the token stream: the scanner's rules, with
// comments skipped and declarations and definitions captured on the way.
#include <gtest/gtest.h>

#include "helpers.h"

namespace aliasclasses {
namespace {

using testing::topLevelTokens;
using testing::Tokens;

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
        TokenCase{"Arrow", "p->f = &x;",
                  {{ID, "p"}, {ARROW, "->"}, {ID, "f"}, {ASSIGN, "="}, {AMP, "&"}, {ID, "x"}, {SEMI, ";"}}},
        TokenCase{"StarAndDot", "*q = s.g;",
                  {{STAR, "*"}, {ID, "q"}, {ASSIGN, "="}, {ID, "s"}, {DOT, "."}, {ID, "g"}, {SEMI, ";"}}},
        TokenCase{"UnderscoreSplitsIdentifiers", "my_var = a1;",
                  {{ID, "my"}, {ID, "var"}, {ASSIGN, "="}, {ID, "a1"}, {SEMI, ";"}}},
        TokenCase{"LoneMinusAndGreaterAreSkipped", "a-b a - > b", {{ID, "a"}, {ID, "b"}, {ID, "a"}, {ID, "b"}}},
        TokenCase{"Numbers", "007 1x", {{NUM, "007"}, {NUM, "1"}, {ID, "x"}}},
        TokenCase{"KeywordsAreExactAndLowerCase", "integer INT long int2",
                  {{ID, "integer"}, {ID, "INT"}, {ID, "long"}, {ID, "int2"}}},
        TokenCase{"StarBeforeCommentEnd", "**/", {{STAR, "*"}, {CMTEND, "*/"}}},
        TokenCase{"StrayCommentEnd", "*/ x", {{CMTEND, "*/"}, {ID, "x"}}},
        TokenCase{"Braces", "{ }", {{LBRACE, "{"}, {RBRACE, "}"}}},
        TokenCase{"DeclarationIsOneSemicolon", "int a, *b;", {{SEMI, ";"}}},
        TokenCase{"DefinitionLeavesItsSemicolon", "struct S { int a; };", {{SEMI, ";"}}},
        TokenCase{"StructWithoutBraceDeclares", "struct S s;", {{SEMI, ";"}}},
        TokenCase{"StructureIsAnIdentifierWithoutBrace", "structure x", {{ID, "structure"}, {ID, "x"}}},
        TokenCase{"Comments", "/**/ q /*/ r */ z", {{ID, "q"}, {ID, "z"}}},
        TokenCase{"DeclarationInCommentIsSkipped", "/* int x; */ y", {{ID, "y"}}},
        TokenCase{"NestedComments", "/* a /* b */ int c; */ d", {{ID, "d"}}},
        TokenCase{"DefinitionInComment", "/* struct S { int a; } */ x", {{ID, "x"}}},
        TokenCase{"CarriageReturnIsSkipped", "x\r\ny", {{ID, "x"}, {ID, "y"}}},
        TokenCase{"FormFeedAndVerticalTabAreSkipped", "x\f\vy", {{ID, "x"}, {ID, "y"}}},
        TokenCase{"NulAndHighBytesAreSkipped", std::string("a\0b\x80\xff" "c", 6), {{ID, "a"}, {ID, "b"}, {ID, "c"}}},
        TokenCase{"TokenAtEndWithoutNewline", "x", {{ID, "x"}}},
        TokenCase{"Empty", "", {}},
        TokenCase{"UnterminatedCommentEndsTheInput", "a /* b c", {{ID, "a"}}},
        TokenCase{"TypeKeywordInStrayBody", "} int", {{RBRACE, "}"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scanner, EndOfInputRepeats) {
  std::string input("x", 1);
  input.append(2, '\0');
  Scanner scanner(input);
  EXPECT_EQ(scanner.next().code, ID);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(scanner.next().code, END);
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

}  // namespace
}  // namespace aliasclasses
