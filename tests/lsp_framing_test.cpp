// The language server's framing and its positions in the protocol's units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/framing.h"
#include "lsp/text_positions.h"

namespace aliasclasses::lsp {
namespace {

using Kind = FrameParser::Frame::Kind;

TEST(Framing, BodiesComeWholeHoweverTheBytesAreCut) {
  // The middle frame is written by hand to differ from what frame() makes: a lower-case header
  // name, two spaces before the number and a second header. The last body is one character of two
  // bytes, which pieces of one byte cut in half.
  const std::string bytes =
      frame("{\"a\":1}") + "content-length:  2\r\nContent-Type: x\r\n\r\n{}" + frame("\xc3\xa9");
  for (std::size_t piece : {std::size_t{1}, std::size_t{7}, bytes.size()}) {
    FrameParser parser;
    std::vector<std::string> bodies;
    for (std::size_t i = 0; i < bytes.size(); i += piece) {
      parser.feed(std::string_view(bytes).substr(i, piece));
      // One feed may complete several frames, all three when the bytes come in one piece, so
      // next() is called until it needs more.
      for (auto f = parser.next(); f.kind != Kind::NeedMore; f = parser.next()) {
        ASSERT_EQ(f.kind, Kind::Body);
        bodies.push_back(f.body);
      }
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"{\"a\":1}", "{}", "\xc3\xa9"})) << piece;
    // Nothing may be left over after the last frame, or an end of input here would look like one
    // inside a frame.
    EXPECT_FALSE(parser.partial());
  }
}

// A bad header, with or without a body after it, then a good frame: the
// bad one is reported once and the good one read, however the bytes come.
TEST(Framing, AMalformedFrameIsReportedOnceAndTheNextFrameRead) {
  const struct {
    std::string bad;
    std::string reason;
  } cases[] = {
      {"Content-Length: x\r\n\r\n", "a Content-Length that is not a number"},
      {"Content-Length: -2\r\n\r\n{}", "a Content-Length that is not a number"},
      {"Content-Length: 5 5\r\n\r\n{\"a\":1}", "a Content-Length that is not a number"},
      {"Content-Lenght: 2\r\n\r\n{}", "no Content-Length header"},
      {"Content-Type: a\r\n\r\n{\"id\":1}", "no Content-Length header"},
      {"garbage\r\n\r\n[]", "a header line without ':'"},
      {"Content-Length: 18446744073709551615\r\n\r\n{}",
       "a Content-Length beyond the longest input taken"},
      {"Content-Length: 99999999999999999999999\r\n\r\n{}",
       "a Content-Length beyond the longest input taken"},
  };
  for (const auto& c : cases) {
    const std::string bytes = c.bad + frame("{}") + frame("[1]");
    for (std::size_t piece : {std::size_t{1}, std::size_t{5}, bytes.size()}) {
      FrameParser parser;
      std::vector<std::string> seen;
      for (std::size_t i = 0; i < bytes.size(); i += piece) {
        parser.feed(std::string_view(bytes).substr(i, piece));
        for (auto f = parser.next(); f.kind != Kind::NeedMore; f = parser.next())
          seen.push_back(f.kind == Kind::Body ? f.body : "bad: " + f.reason);
      }
      EXPECT_EQ(seen, (std::vector<std::string>{"bad: " + c.reason, "{}", "[1]"}))
          << c.bad << " in pieces of " << piece;
    }
  }
}

// A length beyond the limit is refused at once: what follows is not
// buffered to wait for it, only searched for the next header.
TEST(Framing, ALengthBeyondTheLimitIsNotWaitedFor) {
  FrameParser parser(1000);
  parser.feed("Content-Length: 1001\r\n\r\n");
  EXPECT_EQ(parser.next().reason, "a Content-Length beyond the longest input taken");
  for (int i = 0; i < 1000; ++i) {
    parser.feed(std::string(1000, 'x'));
    ASSERT_EQ(parser.next().kind, Kind::NeedMore);
    ASSERT_LT(parser.kept(), 100u) << "after " << i + 1 << " KB";
  }
  parser.feed("xxCONTENT-LENGTH");
  EXPECT_EQ(parser.next().kind, Kind::NeedMore);
  parser.feed(": 1000\r\n\r\n" + std::string(1000, 'y'));
  const auto f = parser.next();
  EXPECT_EQ(f.kind, Kind::Body);
  EXPECT_EQ(f.body, std::string(1000, 'y'));
}

TEST(Framing, AHeaderThatNeverEndsIsMalformedNotWaitedFor) {
  FrameParser parser;
  // 5000 bytes with no empty line among them. They must be gone once reported, for otherwise they
  // would run into the header of the frame fed next.
  parser.feed(std::string(5000, 'x'));
  EXPECT_EQ(parser.next().kind, Kind::Malformed);
  parser.feed(frame("[]"));
  EXPECT_EQ(parser.next().body, "[]");
}

TEST(Framing, AFrameIsItsLengthInBytes) {
  // One character, two UTF-16 units, four bytes: the header says 4.
  EXPECT_EQ(frame("\xf0\x9f\x98\x80"), "Content-Length: 4\r\n\r\n\xf0\x9f\x98\x80");
}

// "a" U+00E9 U+20AC U+1F600, an invalid byte, then "z": in UTF-16 code
// units 0, 1, 2, 3, 5, 6 and 7 at the byte offsets 0, 1, 3, 6, 10, 11, 12.
TEST(Positions, Utf16CountsUnitsAndEachInvalidByteAsOne) {
  const std::string line = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xffz";
  const std::string text = "x\r\n" + line + "\rq\n";
  const TextPositions utf16(text, Encoding::Utf16), utf8(text, Encoding::Utf8);
  const std::size_t offsets[] = {0, 1, 3, 6, 10, 11, 12};
  const std::uint32_t units[] = {0, 1, 2, 3, 5, 6, 7};
  for (std::size_t k = 0; k < std::size(offsets); ++k) {
    const std::size_t offset = 3 + offsets[k];
    EXPECT_EQ(utf16.at(offset).line, 1u);
    EXPECT_EQ(utf16.at(offset).character, units[k]) << k;
    EXPECT_EQ(utf16.offset({1, units[k]}), offset) << k;
    EXPECT_EQ(utf8.at(offset).character, offsets[k]) << k;
    EXPECT_EQ(utf8.offset({1, static_cast<std::uint32_t>(offsets[k])}), offset) << k;
  }
  // Inside the pair of U+1F600, beyond the line, beyond the text.
  EXPECT_EQ(utf16.offset({1, 4}), 3u + 6);
  EXPECT_EQ(utf16.offset({1, 99}), 3u + line.size());
  EXPECT_EQ(utf16.offset({9, 0}), text.size());
  // "\r" alone ends a line, "\r\n" is one end.
  EXPECT_EQ(utf16.at(text.find('q')).line, 2u);
  EXPECT_EQ(utf16.at(text.size()).line, 3u);
  // Between the "\r" and the "\n" of a line's end: the end of its text.
  EXPECT_EQ(utf16.at(2).line, 0u);
  EXPECT_EQ(utf16.at(2).character, 1u);
  EXPECT_EQ(utf8.at(2).character, 1u);
}

// The line starts are found as far as each question needs: in whatever
// order the lines are asked for, over a text of many pieces' length with
// every kind of line end, each line is where it was written.
TEST(Positions, LinesAreFoundInAnyOrderOfQuestions) {
  std::string text;
  std::vector<std::size_t> starts, lengths;
  const char* const ends[] = {"\n", "\r\n", "\r"};
  for (std::size_t i = 0; i < 700; ++i) {
    starts.push_back(text.size());
    lengths.push_back(1 + i % 41);  // never empty: "\r" then "\n" would be one end
    text += std::string(lengths.back(), 'x') + ends[i % 3];
  }
  const std::size_t lines = starts.size();
  const auto check = [&](const TextPositions& p, std::size_t i) {
    const auto line = static_cast<std::uint32_t>(i);
    const auto length = static_cast<std::uint32_t>(lengths[i]);
    EXPECT_EQ(p.offset({line, 0}), starts[i]) << i;
    EXPECT_EQ(p.offset({line, 999}), starts[i] + length) << i;
    const LineCharacter end = p.at(starts[i] + length);
    EXPECT_EQ(end.line, line) << i;
    EXPECT_EQ(end.character, length) << i;
  };
  const TextPositions forward(text, Encoding::Utf16), backward(text, Encoding::Utf16),
      lastFirst(text, Encoding::Utf8);
  for (std::size_t i = 0; i < lines; ++i)
    check(forward, i);
  EXPECT_EQ(backward.offset({static_cast<std::uint32_t>(lines) + 3, 0}), text.size());
  for (std::size_t i = lines; i-- > 0;)
    check(backward, i);
  EXPECT_EQ(lastFirst.at(text.size()).line, lines);
  for (std::size_t i = 0; i < lines; i += 7)
    check(lastFirst, i);
}

TEST(Positions, MalformedSequencesAreBytesOfTheirOwn) {
  // A length of 0 means that no valid sequence starts there. The refused ones are two overlong
  // forms, a surrogate, a code point above U+10FFFF, a sequence cut short and a continuation byte
  // on its own; the valid ones have two and four bytes.
  const struct {
    std::string bytes;
    std::size_t length;
  } cases[] = {
      {"\xc3\xa9", 2},         {"\xc0\xaf", 0},     {"\xe0\x80\xaf", 0}, {"\xed\xa0\x80", 0},
      {"\xf4\x90\x80\x80", 0}, {"\xf0\x9f\x98", 0}, {"\x80", 0},         {"\xf0\x9f\x98\x80", 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(utf8Sequence(c.bytes, 0), c.length);
}

}  // namespace
}  // namespace aliasclasses::lsp
