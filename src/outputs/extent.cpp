// The extents of places and warnings.
#include "extent.h"

#include <algorithm>

#include "tokens.h"

namespace aliasclasses {

std::size_t sideLength(std::string_view text, std::size_t start, std::string_view side) {
  std::size_t i = start, matched = 0, end = start;
  while (i < text.size() && matched < side.size()) {
    if (text[i] == side[matched]) {
      ++matched;
      end = ++i;
    } else if (isLetterOrDigit(text[i]) || matched == 0) {
      break;
    } else {
      ++i;
    }
  }
  return end - start;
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
  switch (w.kind) {
    case Warning::NumberDropsAssignment:
      return r.assignmentNumber(w.assignment);
    case Warning::SideNotAPath:
      return r.assignmentText(w.assignment, !w.left);
    case Warning::RelationNotRecorded:
      return r.path(w.path);
    case Warning::LeftSideTakesTokens:
      return w.b;
    case Warning::PathLeavesOutTokens: {
      const std::uint32_t path = r.assignment(w.assignment).left.path;
      return path == kNone ? r.assignmentText(w.assignment, false) : r.path(path);
    }
    case Warning::PathJoinsTokensApart:
    case Warning::StructureNotDefinedYet:
    case Warning::SkippedBytes:
      return w.a;
    default:
      return {};
  }
}

// The length of the fixed token a warning of the other kinds points at.
std::size_t tokenLength(const Result::WarningAt& w, std::string_view input) {
  switch (w.kind) {
    case Warning::UnterminatedComment:
    case Warning::StrayCommentEnd:
      return 2;
    case Warning::UnterminatedAssignment:
    case Warning::SecondAssignInRightSide:
      return 1;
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
