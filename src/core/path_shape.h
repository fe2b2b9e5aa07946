// How a path's text is read, in one place: its shape and words, for the
// set that finds paths by them; the steps the prefix pass records from
// it; and the variable it starts from and the field it names last, for
// the language server's definitions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/tokens.h"

namespace aliasclasses {

// The regular shapes of a path: `w`, `*w`, `&w`, `a.b` and `a->b` with
// words w, a and b (a letter, then letters and digits); every other text
// is Other.
enum class PathShape : std::uint8_t { Plain, Deref, Address, Dot, Arrow, Other };

// A text taken apart: its shape and its words (b for the two-word shapes).
struct ParsedPath {
  PathShape shape = PathShape::Other;
  std::string_view a, b;
};

// The length of the word at the start of `text`, or 0 when none starts there.
inline std::size_t wordLength(std::string_view text) {
  if (!startsWord(text)) return 0;
  std::size_t n = 1;
  while (n < text.size() && isLetterOrDigit(text[n]))
    ++n;
  return n;
}

inline bool isWord(std::string_view text) {
  return !text.empty() && wordLength(text) == text.size();
}

// Called for every path the scan names, so kept inline.
inline ParsedPath parsePath(std::string_view text) {
  using enum PathShape;
  if (text.empty()) return {};
  if (text[0] == '*' || text[0] == '&') {
    const std::string_view rest = text.substr(1);
    if (!isWord(rest)) return {};
    return {text[0] == '*' ? Deref : Address, rest, {}};
  }
  const std::size_t n = wordLength(text);
  if (n == 0) return {};
  const std::string_view a = text.substr(0, n), tail = text.substr(n);
  if (tail.empty()) return {Plain, a, {}};
  if (tail[0] == '.' && isWord(tail.substr(1))) return {Dot, a, tail.substr(1)};
  if (tail.size() > 2 && tail[0] == '-' && tail[1] == '>' && isWord(tail.substr(2)))
    return {Arrow, a, tail.substr(2)};
  return {};
}

// What the prefix pass records from a path, by text: up to three steps,
// in order:
//   '&x'  : "*" from '&x' itself to 'x' (`address`);
//   '*p'  : "*" from 'p' to '*p';
//   'p->f': 'f' from 'p' to 'p->f' (split at '-' and '>');
//   's.f' : 'f' from 's' to 's.f' (split at '.', in what the test before left).
// A split takes the first two tokens between the delimiters, as strtok
// gives them; one that finds no second token has no base (`based` false).
struct PathStep {
  std::string_view base, label;
  bool address = false;
  bool based = true;
};
struct PathSteps {
  std::array<PathStep, 3> step;
  std::uint32_t count = 0;
};

// One or two delimiter bytes, as strtok takes a set of them.
struct Delimiters {
  char a, b;
  bool operator()(char c) const { return c == a || c == b; }
};
// The first two tokens of `text` split at the delimiters, as strtok gives
// them, and what is left of the text once the first token is cut off at the
// delimiter after it.
struct Split {
  std::string_view first, second, rest;
  bool two = false;
};
Split split(std::string_view text, Delimiters d);

// Inline, for the prefix pass takes every path's steps apart as it looks
// their bases up.
inline PathSteps pathSteps(std::string_view path) {
  PathSteps s;
  const auto under = [&s](std::string_view base, std::string_view label, bool based) {
    s.step[s.count++] = PathStep{base, label, false, based};
  };
  std::string_view work = path;
  if (path.front() == '&') s.step[s.count++] = PathStep{path.substr(1), "*", true, true};
  if (path.front() == '*') under(path.substr(1), "*", true);
  if (work.find('-') != std::string_view::npos) {
    const Split d = split(work, {'-', '>'});
    work = d.rest;
    under(d.first, d.second, d.two);
  }
  if (work.find('.') != std::string_view::npos) {
    const Split d = split(work, {'.', '.'});
    under(d.first, d.second, d.two);
  }
  return s;
}


// The first letters and digits of a path after its "*" and "&": the name
// of the variable it starts from.
std::string_view baseName(std::string_view path);
// The field a path names last ("f" of "s.f" and "p->f"), or none.
std::string_view lastField(std::string_view path);

}  // namespace aliasclasses
