// Untrusted text made safe for the formats that quote it. A file name can
// hold any bytes; those that do not form UTF-8 become the four characters
// \xHH, so that a JSON document or a Graphviz file stays valid.
//
// Every escaper writes as it reads, a run of plain bytes at a time, so that
// a text as long as the input is never copied whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/text_out.h"

namespace aliasclasses {

// The length of the well-formed UTF-8 sequence at the start of `s` (not
// empty), or 0. Overlong forms, surrogates and code points past U+10FFFF are
// not well formed.
std::size_t utf8SequenceLength(std::string_view s);
// Where no well-formed sequence starts `s` (its first byte beyond ASCII):
// the bytes that stand for one character that could not be read, as the
// readers of JSON replace them, the longest start of a sequence there is
// that the next byte does not go on, else the one byte.
std::size_t illFormedUtf8Length(std::string_view s);

// The bidirectional control character at the start of `s`, or 0: U+202A to
// U+202E (embeddings, overrides and their end), U+2066 to U+2069 (isolates),
// U+200E and U+200F (marks) and U+061C (the Arabic letter mark). Each can
// make a text show in another order than the one it is read in. Its UTF-8
// form is three bytes, but U+061C's two.
std::uint32_t bidiControlAt(std::string_view s);
inline std::size_t bidiControlLength(std::uint32_t code) { return code == 0x061C ? 2 : 3; }

// "\xHH" for byte b, upper-case hex, in a buffer of its own; with its
// backslash doubled, "\\xHH", for a format that reads "\\" as one.
struct HexByte {
  explicit HexByte(std::uint8_t b = 0, bool doubled = false);
  std::string_view text() const { return {chars, size}; }
  char chars[5];
  std::uint8_t size;
};

// Writes `text` to `out` a run of plain bytes at a time: escape(ch) gives
// what a byte is written as instead, or nothing for a plain byte.
template <class Escape>
void putEscaped(std::string_view text, TextOut& out, Escape&& escape) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view with = escape(text[i]);
    if (with.empty()) continue;
    out.put(text.substr(plain, i - plain));
    out.put(with);
    plain = i + 1;
  }
  out.put(text.substr(plain));
}

// Calls put(piece) for the pieces that make `text` with every byte that is
// not part of a well-formed sequence written as \xHH: runs of well-formed
// text as views of it, in between the four characters of each such byte.
// No piece cuts a sequence.
template <class Put>
void forEachValidUtf8Piece(std::string_view text, Put&& put) {
  std::size_t run = 0, i = 0;
  while (i < text.size()) {
    const std::size_t n =
        static_cast<std::uint8_t>(text[i]) < 0x80 ? 1 : utf8SequenceLength(text.substr(i));
    if (n > 0) {
      i += n;
      continue;
    }
    if (i > run) put(text.substr(run, i - run));
    put(HexByte(static_cast<std::uint8_t>(text[i])).text());
    run = ++i;
  }
  if (i > run) put(text.substr(run, i - run));
}

// Whether a byte is a control character: below 0x20, or 0x7F.
inline bool isControl(char c) { return static_cast<std::uint8_t>(c) < 0x20 || c == '\x7F'; }

// What a text shown to a person writes in place of a character that would
// break its line, hide it or reorder the text around it, beyond the C0
// controls: a C1 control (U+0080 to U+009F) as \xHH with its code, as the
// C0 ones are written, and a bidirectional control as \uHHHH; the
// backslash doubled for a format that reads "\\" as one. Empty for any
// other character; `length` is the bytes it takes at the start of `s`, not
// empty.
class ShownControl {
 public:
  ShownControl(std::string_view s, bool doubled);
  // Whether a character that begins with this byte may be one: the one
  // test on the common path.
  static bool mayStart(char c) { return c == '\xC2' || c == '\xD8' || c == '\xE2'; }
  std::string_view text() const { return text_; }
  std::size_t length() const { return length_; }

 private:
  HexByte hex_;
  char chars_[7] = {};
  std::string_view text_;
  std::size_t length_ = 1;
};

// Calls put(piece) for the pieces that make `text` with every control
// byte, the tab, the line end and NUL among them, written as \xHH, and the
// C1 and bidirectional controls as ShownControl writes them: runs of other
// bytes as views of it, in between the escapes. A text so written stays on
// one line, in the order it is read in, for every reader.
template <class Put>
void forEachOneLinePiece(std::string_view text, Put&& put) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isControl(text[i])) {
      if (i > run) put(text.substr(run, i - run));
      put(HexByte(static_cast<std::uint8_t>(text[i])).text());
      run = i + 1;
    } else if (ShownControl::mayStart(text[i])) {
      const ShownControl shown(text.substr(i), false);
      if (shown.text().empty()) continue;
      if (i > run) put(text.substr(run, i - run));
      put(shown.text());
      i += shown.length() - 1;
      run = i + 1;
    }
  }
  if (text.size() > run) put(text.substr(run));
}

// `text` with every byte that is not part of a well-formed UTF-8 sequence
// written as \xHH (upper-case hex).
std::string validUtf8(std::string_view text);
// Whether every byte of `text` is part of a well-formed UTF-8 sequence.
bool isValidUtf8(std::string_view text);

// `text` for the inside of a Graphviz double-quoted string: the bytes that
// do not form UTF-8 and the control characters shown as \xHH, but for a tab,
// kept, and a newline, written as Graphviz's line break "\n"; '"' and '\'
// escaped, and '&' written as the entity that Graphviz reads back as '&'.
void putDotEscaped(std::string_view text, TextOut& out);
std::string dotEscaped(std::string_view text);
// The same within its double quotes.
std::string dotQuoted(std::string_view text);

}  // namespace aliasclasses
