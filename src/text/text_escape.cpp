// Escaping of untrusted text.
#include "text/text_escape.h"

#include <algorithm>
#include <utility>

#include "text/text_join.h"

namespace aliasclasses {

namespace {

// The well-formed bytes at the start of `s` (not empty, its first byte
// beyond ASCII): how many a sequence that begins so takes (0 where none
// begins so), and how many of them are there, at most that many.
std::pair<std::size_t, std::size_t> sequenceStart(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t b0 = byte(0);
  std::size_t n = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF)
    n = 2;
  else if (b0 >= 0xE0 && b0 <= 0xEF)
    n = 3, low = b0 == 0xE0 ? 0xA0 : 0x80, high = b0 == 0xED ? 0x9F : 0xBF;
  else if (b0 >= 0xF0 && b0 <= 0xF4)
    n = 4, low = b0 == 0xF0 ? 0x90 : 0x80, high = b0 == 0xF4 ? 0x8F : 0xBF;
  if (n == 0) return {0, 0};
  if (s.size() < 2 || byte(1) < low || byte(1) > high) return {n, 1};
  std::size_t k = 2;
  while (k < n && k < s.size() && byte(k) >= 0x80 && byte(k) <= 0xBF)
    ++k;
  return {n, k};
}

}  // namespace

std::size_t utf8SequenceLength(std::string_view s) {
  if (static_cast<std::uint8_t>(s[0]) < 0x80) return 1;
  const auto [n, there] = sequenceStart(s);
  return n > 0 && there == n ? n : 0;
}

std::size_t illFormedUtf8Length(std::string_view s) {
  return std::max<std::size_t>(1, sequenceStart(s).second);
}

HexByte::HexByte(std::uint8_t b, bool doubled) : chars{'\\', '\\'}, size(doubled ? 5 : 4) {
  // The last three characters are written here: at size 4 the 'x' replaces the second backslash,
  // at size 5 it follows both.
  char* at = chars + size - 3;
  at[0] = 'x';
  at[1] = "0123456789ABCDEF"[b >> 4];
  at[2] = "0123456789ABCDEF"[b & 0xF];
}

std::uint32_t bidiControlAt(std::string_view s) {
  if (s.size() >= 2 && s[0] == '\xD8' && s[1] == '\x9C') return 0x061C;
  if (s.size() < 3 || s[0] != '\xE2') return 0;
  const auto second = static_cast<std::uint8_t>(s[1]), third = static_cast<std::uint8_t>(s[2]);
  // For E2 80 AE this gives 0x2000 + 0 + 0x2E = 0x202E.
  const std::uint32_t code = 0x2000 + ((second & 0x3Fu) << 6) + (third & 0x3Fu);
  const bool control = (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
                       code == 0x200E || code == 0x200F;
  // The masks above dropped the top two bits, so both bytes are checked here to be continuation
  // bytes.
  return (second & 0xC0) == 0x80 && (third & 0xC0) == 0x80 && control ? code : 0;
}

ShownControl::ShownControl(std::string_view s, bool doubled) {
  if (s.size() > 1 && s[0] == '\xC2' && static_cast<std::uint8_t>(s[1]) < 0xA0 &&
      static_cast<std::uint8_t>(s[1]) >= 0x80) {
    hex_ = HexByte(static_cast<std::uint8_t>(s[1]), doubled);
    text_ = hex_.text();
    length_ = 2;
  } else if (const std::uint32_t code = bidiControlAt(s)) {
    std::size_t n = 0;
    chars_[n++] = '\\';
    if (doubled) chars_[n++] = '\\';
    chars_[n++] = 'u';
    for (int k = 0; k < 4; ++k)
      chars_[n++] = "0123456789ABCDEF"[(code >> (12 - 4 * k)) & 0xF];
    text_ = std::string_view(chars_, n);
    length_ = bidiControlLength(code);
  }
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n =
        static_cast<std::uint8_t>(text[i]) < 0x80 ? 1 : utf8SequenceLength(text.substr(i));
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string validUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  forEachValidUtf8Piece(text, [&](std::string_view piece) { out += piece; });
  return out;
}

namespace {

// The bytes of a well-formed piece that Graphviz needs otherwise, in their
// escaped forms. Graphviz shows a tab as it stands, and breaks the line at
// its "\n"; other control bytes show as a visible \xHH, its backslash escaped.
void putDotPiece(std::string_view piece, TextOut& out) {
  // Declared outside the lambda because the view it returns points into this buffer.
  HexByte hex;
  putEscaped(piece, out, [&hex](char ch) -> std::string_view {
    const auto b = static_cast<std::uint8_t>(ch);
    switch (ch) {
      case '\t':
        return {};
      case '\n':
        return "\\n";
      case '"':
        return "\\\"";
      case '\\':
        return "\\\\";
      case '&':
        return "&amp;";
    }
    // Bytes from 0x80 up pass as they are, being parts of well-formed sequences by now.
    if (b >= 0x20 && b != 0x7F) return {};
    hex = HexByte(b, true);
    return hex.text();
  });
}

}  // namespace

void putDotEscaped(std::string_view text, TextOut& out) {
  // A byte that is not UTF-8 arrives as the piece \xHH, whose backslash putDotPiece doubles, so it
  // ends up in the same form as a control byte.
  forEachValidUtf8Piece(text, [&](std::string_view piece) { putDotPiece(piece, out); });
}

std::string dotEscaped(std::string_view text) {
  std::string escaped;
  {
    // The inner scope destroys the writer before the string is returned.
    TextOut out(escaped);
    putDotEscaped(text, out);
  }
  return escaped;
}

std::string dotQuoted(std::string_view text) { return cat("\"", dotEscaped(text), "\""); }

}  // namespace aliasclasses
