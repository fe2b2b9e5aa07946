// The escapers of untrusted text: bytes that do not form UTF-8 become \xHH
// and nothing else changes, for JSON; Graphviz's quoting on top of that;
// and every escaper writes runs of the text as views of it.
#include "text/text_escape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace aliasclasses {
namespace {

TEST(TextEscape, HexBytes) {
  EXPECT_EQ(HexByte(0x00).text(), "\\x00");
  EXPECT_EQ(HexByte(0xE9).text(), "\\xE9");
  EXPECT_EQ(HexByte(0x7F, true).text(), "\\\\x7F");
}

TEST(TextEscape, ValidUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},      // é € and an emoji
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},      // the last code point
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past it
      {"\xC0\xAF", "\\xC0\\xAF"},                    // an overlong "/"
      {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},           // another
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xE2\x82", "\\xE2\\x82"},                    // cut short
      {"a\x80"
       "b",
       "a\\x80b"},                                     // a lone continuation
      {std::string("\0x", 2), std::string("\0x", 2)},  // NUL is a character
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(validUtf8(in), out);
    EXPECT_EQ(isValidUtf8(in), in == out);
  }
}

// The escapers write a well-formed run as a view of the text itself, so a
// long one is never copied: only a byte that is not UTF-8 makes a piece of
// its own, and no piece cuts a sequence.
TEST(TextEscape, PiecesAreViewsOfTheText) {
  const std::string text =
      "ab\xC3\xA9\xFF"
      "cd\xE2\x82";
  std::vector<std::string> pieces;
  forEachValidUtf8Piece(text, [&](std::string_view piece) {
    const bool inText =
        piece.data() >= text.data() && piece.data() + piece.size() <= text.data() + text.size();
    pieces.push_back((inText ? "view " : "made ") + std::string(piece));
  });
  EXPECT_EQ(pieces, (std::vector<std::string>{"view ab\xC3\xA9", "made \\xFF", "view cd",
                                              "made \\xE2", "made \\x82"}));
}

TEST(TextEscape, GraphvizQuoting) {
  EXPECT_EQ(dotQuoted("p->f"), "\"p->f\"");
  EXPECT_EQ(dotQuoted("&x"), "\"&amp;x\"");
  EXPECT_EQ(dotQuoted("a\"b\\c"), "\"a\\\"b\\\\c\"");
  // Graphviz breaks a label at "\n" and shows a tab as it is; other control bytes show as \xHH.
  EXPECT_EQ(dotQuoted("a\nb\x7F"), "\"a\\nb\\\\x7F\"");
  EXPECT_EQ(dotQuoted("a\tb\rc"), "\"a\tb\\\\x0Dc\"");
  EXPECT_EQ(dotQuoted("\xE9"), "\"\\\\xE9\"");
}

// A text for one line of a message: the C0 controls and DEL as \xHH, the
// C1 controls as \xHH of their code as well, the bidirectional controls as
// \uHHHH; a character merely near one of those, or a byte that only starts
// one, stays as it is.
TEST(TextEscape, OneLineTexts) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\nb\tc\x7F", "a\\x0Ab\\x09c\\x7F"},
      {"x\xC2\x85y", "x\\x85y"},                    // NEXT LINE
      {"\xC2\x80\xC2\x9F", "\\x80\\x9F"},            // the first and last C1 controls
      {"\xC2\xA0\xC2\xA9", "\xC2\xA0\xC2\xA9"},      // no-break space, copyright: kept
      {"q\xE2\x80\xAEr", "q\\u202Er"},              // a right-to-left override
      {"\xD8\x9C\xE2\x81\xA6", "\\u061C\\u2066"},     // the Arabic letter mark, an isolate
      {"\xE2\x80\x94\xE2\x82\xAC", "\xE2\x80\x94\xE2\x82\xAC"},  // a dash and a euro: kept
      {"a\xC2", "a\xC2"},                            // a lead byte cut short: kept
      {"\xE2\x80", "\xE2\x80"},
  };
  for (const auto& [in, out] : cases) {
    std::string written;
    forEachOneLinePiece(in, [&](std::string_view piece) { written += piece; });
    EXPECT_EQ(written, out) << in;
  }
}

// The escape of a byte takes its place, and the runs between go out as
// they are: the bytes written are those of the text with each escaped.
TEST(TextEscape, PutEscapedWritesTheRunsBetweenEscapes) {
  std::string written;
  {
    TextOut out(written);
    putEscaped("a<b<<c<", out, [](char ch) -> std::string_view { return ch == '<' ? "&lt;" : ""; });
    putEscaped("", out, [](char) -> std::string_view { return "!"; });
  }
  EXPECT_EQ(written, "a&lt;b&lt;&lt;c&lt;");
}

}  // namespace
}  // namespace aliasclasses
