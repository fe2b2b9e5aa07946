// The extents of places and warnings.
#include "outputs/extent.h"

#include <algorithm>

#include "core/tokens.h"
#include "record/warnings.h"

namespace aliasclasses {

SideCover coverSide(std::string_view line, std::size_t start, std::string_view side, bool goingOn) {
  SideCover c{start, start, 0, false};
  std::size_t i = start;
  while (i < line.size() && c.matched < side.size()) {
    if (line[i] == side[c.matched]) {
      if (c.matched++ == 0) c.begin = i;
      c.end = ++i;
    } else if (isLetterOrDigit(line[i]) || (c.matched == 0 && !goingOn)) {
      break;
    } else {
      ++i;
    }
  }
  c.toLineEnd = i == line.size() && c.matched < side.size();
  if (c.matched == 0) c.begin = c.end = start;
  return c;
}

namespace {

// The letters and digits from `at`: a name, a number or a type keyword.
std::size_t wordLength(std::string_view input, std::size_t at) {
  std::size_t end = at;
  while (end < input.size() && isLetterOrDigit(input[end]))
    ++end;
  return end - at;
}

// What a warning quotes of the input, where it points: the text it is
// about, or none for the kinds whose subject is a fixed token or a word.
std::string_view subjectText(const Result& r, const Result::WarningAt& w) {
  switch (kindOf(w.kind).extent) {
    case Extent::Number:
      return r.assignmentNumber(w.assignment);
    case Extent::Side:
      return r.assignmentText(w.assignment, !w.left);
    case Extent::Path:
      return r.path(w.path);
    case Extent::FirstText:
      return w.a;
    case Extent::SecondText:
      return w.b;
    case Extent::LeftPath: {
      const std::uint32_t path = r.assignment(w.assignment).left.path;
      return path == kNone ? r.assignmentText(w.assignment, false) : r.path(path);
    }
    case Extent::OneByte:
    case Extent::TwoBytes:
    case Extent::Character:
    case Extent::Word:
      return {};
  }
  return {};
}

// The length of the fixed token a warning of the other kinds points at.
std::size_t tokenLength(const Result::WarningAt& w, std::string_view input) {
  switch (kindOf(w.kind).extent) {
    case Extent::TwoBytes:
      return 2;
    case Extent::OneByte:
      return 1;
    case Extent::Character:  // its UTF-8 bytes
      return w.codePoint < 0x800 ? 2 : 3;
    default:
      return wordLength(input, w.at);
  }
}

}  // namespace

std::size_t warningLength(const Result& r, const Result::WarningAt& w) {
  const std::string_view input = r.input();
  if (w.at >= input.size()) return 0;
  const std::string_view text = subjectText(r, w);
  std::size_t length = 0;
  if (!text.empty()) {
    length = input.substr(w.at).starts_with(text) ? text.size() : sideLength(input, w.at, text);
  } else {
    length = tokenLength(w, input);
  }
  if (length == 0) length = wordLength(input, w.at);
  return std::clamp<std::size_t>(length, 1, input.size() - w.at);
}

}  // namespace aliasclasses
