// Building texts from strings and numbers, for the benchmark tools.
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace aliasclasses::bench {

// Appends strings and integers to one string in argument order, with overloads of appendPart
// choosing the conversion. A char counts as an integer, so 'a' is written as 97.
inline void appendPart(std::string& out, std::string_view text) { out += text; }

template <std::integral N>
void appendPart(std::string& out, N number) {
  // A 64-bit number takes at most 20 characters, sign included.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

template <class... Parts>
void append(std::string& out, const Parts&... parts) {
  (appendPart(out, parts), ...);
}

template <class... Parts>
std::string cat(const Parts&... parts) {
  std::string out;
  append(out, parts...);
  return out;
}

}  // namespace aliasclasses::bench
