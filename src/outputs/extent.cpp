// The extents of places and warnings.
#include "outputs/extent.h"

#include <algorithm>

#include "core/tokens.h"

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
  switch (w.kind) {
    case WarningKind::NumberDropsAssignment:
      return r.assignmentNumber(w.assignment);
    case WarningKind::SideNotAPath:
      return r.assignmentText(w.assignment, !w.left);
    case WarningKind::RelationNotRecorded:
      return r.path(w.path);
    case WarningKind::LeftSideTakesTokens:
      return w.b;
    case WarningKind::PathLeavesOutTokens: {
      const std::uint32_t path = r.assignment(w.assignment).left.path;
      return path == kNone ? r.assignmentText(w.assignment, false) : r.path(path);
    }
    case WarningKind::PathJoinsTokensApart:
    case WarningKind::StructureNotDefinedYet:
    case WarningKind::SkippedBytes:
    case WarningKind::SecondDeclaration:
    case WarningKind::NamesAfterDefinition:
    case WarningKind::NamedBeforeDeclaration:
    case WarningKind::OperatorReadAsAssign:
    case WarningKind::QuotesSkipped:
    case WarningKind::UndeclaredName:
    case WarningKind::StatementSkipped:
    case WarningKind::StructureNameAsField:
    case WarningKind::PointerFieldNotAName:
      return w.a;
    default:
      return {};
  }
}

// The length of the fixed token a warning of the other kinds points at.
std::size_t tokenLength(const Result::WarningAt& w, std::string_view input) {
  switch (w.kind) {
    case WarningKind::UnterminatedComment:
    case WarningKind::StrayCommentEnd:
    case WarningKind::LineComment:
    case WarningKind::NestedComment:
      return 2;
    case WarningKind::UnterminatedAssignment:
    case WarningKind::SecondAssignInRightSide:
    case WarningKind::InitializerIgnored:
    case WarningKind::DeclarationRunsOn:
      return 1;
    case WarningKind::BidiControl:  // its UTF-8 bytes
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
