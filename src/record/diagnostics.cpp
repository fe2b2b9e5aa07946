// Recording for the options.
//
// A left side's text is made of the last three tokens before its "=", and
// the capture clears its window only at a ";" or after an assignment. So
// tokens of something that did not end in ";" (a function head, a brace, a
// statement without "=") become part of the next left side. A left side is
// taken to start after its last brace and after the last place where two
// names or numbers, or a name and a following "*" or "&", stand apart:
// separated by white space, a comment or a brace. Names run together by a
// skipped character ('my_var', 'a[5]') are one side. Whatever comes before
// that start and still counts in the side's text was taken from before it.
#include "diagnostics.h"

#include <array>
#include <span>

namespace aliasclasses {

namespace {

bool isAlnum(unsigned char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }
// Bytes a name could hold that no token takes.
bool isNameByte(unsigned char c) { return c == '_' || c >= 0x80; }
bool isWordByte(unsigned char c) { return isAlnum(c) || isNameByte(c); }

bool isBrace(std::string_view t) { return t == "{" || t == "}"; }
// Names, numbers and type keywords: every token that starts with a letter or a digit.
bool isOperand(std::string_view t) { return isAlnum(static_cast<unsigned char>(t.front())); }
bool isPrefix(std::string_view t) { return t == "*" || t == "&"; }

// The input between two tokens, which are views of it.
std::string_view gap(std::string_view a, std::string_view b) {
  const char* from = a.data() + a.size();
  return {from, static_cast<std::size_t>(b.data() - from)};
}

// True when the input between two tokens holds white space, a comment or a brace.
bool standApart(std::string_view a, std::string_view b) {
  const std::string_view g = gap(a, b);
  return g.find_first_of(" \t\n\r\f\v{}") != std::string_view::npos || g.find("/*") != std::string_view::npos;
}

bool separated(std::string_view a, std::string_view b) {
  if (!isOperand(a)) return false;
  return isPrefix(b) || (isOperand(b) && standApart(a, b));
}

// Two names or numbers joined into one path over bytes that stand between
// them; skipped name bytes alone are told of as such.
bool joinedApart(std::string_view a, std::string_view b) {
  if (!isOperand(a) || !isOperand(b)) return false;
  const std::string_view g = gap(a, b);
  for (char c : g)
    if (!isNameByte(static_cast<unsigned char>(c))) return true;
  return false;
}

std::string joined(std::span<const std::string_view> tokens, std::string_view between) {
  std::string text;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (i > 0) text += between;
    text += tokens[i];
  }
  return text;
}

// The filled part of a window: its last min(count, 3) texts.
std::span<const std::string_view> filled(const std::array<std::string_view, 3>& window, std::uint64_t count) {
  const std::size_t n = count < 3 ? static_cast<std::size_t>(count) : 3;
  return std::span<const std::string_view>(window).subspan(3 - n);
}

}  // namespace

Diagnostics::Diagnostics(Analysis& analysis)
    : analysis_(analysis),
      provenance_(analysis.setB(), analysis.classes().prefix, analysis.statements().assignTable()) {
  analysis_.observer = this;
}

std::uint32_t Diagnostics::pathOffset(std::uint32_t element) const {
  const std::uint32_t offset = analysis_.setB().sourceOffset(element);
  if (offset != UINT32_MAX) return offset;
  return element < copied_.size() ? copied_[element] : UINT32_MAX;
}

void Diagnostics::strayCommentEnd(std::uint32_t at) { warnings_.strayCommentEnd(at); }

void Diagnostics::unterminated(Open capture, std::uint32_t opened) {
  if (capture == Open::Comment) warnings_.unterminatedComment(opened);
  if (capture == Open::Definition) warnings_.unterminatedDefinition(opened);
  if (capture == Open::Declaration) warnings_.unterminatedDeclaration(opened);
}

void Diagnostics::skippedBytes(std::uint32_t at, std::uint32_t length) { skipped_.emplace_back(at, length); }

// The word the skipped bytes stand in: the letters, digits and name bytes around them.
void Diagnostics::skippedWords() {
  const std::string_view input = analysis_.input();
  for (const auto& [at, length] : skipped_) {
    std::size_t begin = at, end = std::size_t{at} + length;
    while (begin > 0 && isWordByte(static_cast<unsigned char>(input[begin - 1]))) --begin;
    while (end < input.size() && isWordByte(static_cast<unsigned char>(input[end]))) ++end;
    warnings_.skippedBytes(at, input.substr(at, length), input.substr(begin, end - begin));
  }
}

void Diagnostics::structureNotDefinedYet(std::string_view variable, std::string_view structure) {
  warnings_.structureNotDefinedYet(offsetOf(variable), variable, structure);
}

void Diagnostics::definitionWithoutBrace(std::string_view structWord, std::string_view name, std::string_view taken) {
  warnings_.definitionTakesDeclaration(offsetOf(structWord), name, taken);
}

void Diagnostics::pathCopied(std::uint32_t element, std::uint32_t from) {
  if (copied_.size() <= element) copied_.resize(std::size_t{element} + 1, UINT32_MAX);
  copied_[element] = from;
}

void Diagnostics::assignmentRead(const AssignmentRead& a) {
  SeenAssignment seen;
  seen.lhs = a.lhs;
  seen.rhs = a.rhs;
  seen.at = offsetOf(a.assign);
  const std::span<const std::string_view> left = filled(a.leftWindow, a.leftCount);
  seen.left = left.empty() ? seen.at : offsetOf(left.front());
  seen.right = a.rightFirst.empty() ? seen.at : offsetOf(a.rightFirst);
  seen.recorded = a.recorded;
  seen.unterminated = a.unterminated;
  seen.number = a.number;
  if (!a.number.empty()) seen.numberAt = offsetOf(a.number);
  if (seen.recorded) {
    seen.record = static_cast<std::uint32_t>(records_.size());
    records_.push_back(static_cast<std::uint32_t>(seen_.size()));
  }
  warnRead(a, seen);
  seen_.push_back(std::move(seen));
}

void Diagnostics::warnRead(const AssignmentRead& a, const SeenAssignment& seen) {
  const std::string text = Warnings::assignmentText(seen.lhs, seen.rhs);
  if (!seen.recorded) warnings_.numberDropsAssignment(seen.numberAt, text, seen.number);
  if (seen.unterminated) warnings_.unterminatedAssignment(seen.at, text);
  if (!a.secondAssign.empty()) warnings_.secondAssignInRightSide(offsetOf(a.secondAssign), text);
  const bool took = leftSideTakesTokens(a, seen);
  if (!seen.recorded) return;
  if (took) return;
  leftPath(a, seen.lhs);
  joinedPath(a.leftWindow, a.leftCount, seen.lhs);
  if (a.secondAssign.empty()) joinedPath(a.rightWindow, a.rightCount, seen.rhs);
}

bool Diagnostics::leftSideTakesTokens(const AssignmentRead& a, const SeenAssignment& seen) {
  const std::span<const std::string_view> t = filled(a.leftWindow, a.leftCount);
  std::size_t start = 0;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (isBrace(t[i]) || (i + 1 < t.size() && separated(t[i], t[i + 1]))) start = i + 1;
  if (start == 0) return false;
  const std::uint32_t at = start < t.size() ? offsetOf(t[start]) : seen.at;
  warnings_.leftSideTakesTokens(at, seen.lhs, joined(t.first(start), " "), joined(t.subspan(start), ""));
  return true;
}

// A left side's path is made of its window: the tokens of the side before
// it are left out. (A longer right side is looked up whole.) A brace, or a
// name that stands apart from the window, is no part of the side.
void Diagnostics::leftPath(const AssignmentRead& a, std::string_view path) {
  if (a.leftCount <= 3) return;
  const std::string_view first = a.leftWindow.front();
  if (isBrace(a.leftDropped) || separated(a.leftDropped, first)) return;
  warnings_.leftPathLeavesOutTokens(offsetOf(first), a.leftCount, path);
}

// Tokens that stand apart run together in a side's path.
void Diagnostics::joinedPath(const std::array<std::string_view, 3>& window, std::uint64_t count, std::string_view path) {
  const std::span<const std::string_view> t = filled(window, count);
  if (count > 3) return;
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (!joinedApart(t[i], t[i + 1])) continue;
    const char* end = t.back().data() + t.back().size();
    warnings_.pathJoinsTokensApart(offsetOf(t.front()), std::string_view(t.front().data(), end - t.front().data()),
                                   path);
    return;
  }
}

void Diagnostics::relationNotRecorded(std::uint32_t path, std::string_view base, std::string_view label) {
  warnings_.relationNotRecorded(pathOffset(path), analysis_.setB()[path], base, label);
}

void Diagnostics::assignmentMerge(std::size_t record, std::uint32_t j, std::uint32_t k) {
  provenance_.assignment(record, j, k);
  if (follow) follow->assignmentMerge(record, j, k);
}

void Diagnostics::merging(std::uint32_t x, std::uint32_t y) {
  provenance_.merging(x, y);
  if (follow) follow->merging(x, y);
}

void Diagnostics::pair(std::uint32_t c, std::uint32_t n, std::uint32_t p, std::uint32_t q) {
  provenance_.pair(c, n);
  if (follow) follow->pair(c, n, p, q);
}

void Diagnostics::finish() {
  skippedWords();
  sideWarnings();
  sorted_ = warnings_.sorted();
}

// A recorded assignment a side of which is not a path merges nothing.
void Diagnostics::sideWarnings() {
  const std::vector<AssignRecord>& table = analysis_.statements().assignTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const SeenAssignment& seen = ofRecord(i);
    const std::string text = Warnings::assignmentText(seen.lhs, seen.rhs);
    if (table[i].lhs == NONE) warnings_.sideNotAPath(seen.left, text, true, seen.lhs);
    if (table[i].rhs == NONE) warnings_.sideNotAPath(seen.right, text, false, seen.rhs);
  }
}

}  // namespace aliasclasses
