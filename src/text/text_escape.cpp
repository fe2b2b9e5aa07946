// Escaping of untrusted text.
#include "text_escape.h"

#include <cstdint>

#include "text_join.h"

namespace aliasclasses {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
// Overlong forms, surrogates and code points past U+10FFFF are not well formed.
std::size_t sequenceLength(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t b0 = byte(0);
  if (b0 < 0x80) return 1;
  std::size_t n = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF)
    n = 2;
  else if (b0 >= 0xE0 && b0 <= 0xEF)
    n = 3, low = b0 == 0xE0 ? 0xA0 : 0x80, high = b0 == 0xED ? 0x9F : 0xBF;
  else if (b0 >= 0xF0 && b0 <= 0xF4)
    n = 4, low = b0 == 0xF0 ? 0x90 : 0x80, high = b0 == 0xF4 ? 0x8F : 0xBF;
  if (n == 0 || s.size() < n) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return n;
}

// Appends `prefix`, then the byte in two upper-case hex digits.
void appendHex(std::string& out, std::string_view prefix, std::uint8_t b) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += prefix;
  out += kDigits[b >> 4];
  out += kDigits[b & 0xF];
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t n = sequenceLength(text);
    if (n == 0) return false;
    text.remove_prefix(n);
  }
  return true;
}

std::string validUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t n = sequenceLength(text);
    if (n == 0) {
      appendHex(out, "\\x", static_cast<std::uint8_t>(text.front()));
      text.remove_prefix(1);
      continue;
    }
    out.append(text.substr(0, n));
    text.remove_prefix(n);
  }
  return out;
}

std::string dotEscaped(std::string_view text) {
  const std::string valid = validUtf8(text);
  std::string out;
  for (const char ch : valid) {
    const auto b = static_cast<std::uint8_t>(ch);
    // Graphviz shows a tab as it stands, and breaks the line at its "\n".
    if (ch == '\t') {
      out += ch;
      continue;
    }
    if (ch == '\n') {
      out += "\\n";
      continue;
    }
    if (b < 0x20 || b == 0x7F) {
      appendHex(out, "\\\\x", b);  // a visible \xHH, its backslash escaped
      continue;
    }
    if (ch == '"' || ch == '\\') out += '\\';
    if (ch == '&') {
      out += "&amp;";
      continue;
    }
    out += ch;
  }
  return out;
}

std::string dotQuoted(std::string_view text) { return cat("\"", dotEscaped(text), "\""); }

}  // namespace aliasclasses
