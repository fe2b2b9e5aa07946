// The assignment watch.
//
// A left side's text is made of the last three tokens before its "=", and
// the capture clears its window only at a ";" or after an assignment. So
// tokens of something that did not end in ";" (a function head, a brace, a
// statement without "=") become part of the next left side. The watch takes
// a left side to start after its last brace and after the last place where
// two names or numbers, or a name and a following "*" or "&", stand apart:
// separated by white space, a comment or a brace. Names run together by a
// skipped character ('my_var', 'a[5]') are one side. Whatever comes before
// that start and still counts in the side's text was taken from before it.
#include "statement_watch.h"

namespace aliasclasses {

namespace {

bool isBrace(const Token& t) { return t.code == LBRACE || t.code == RBRACE; }
bool isOperand(const Token& t) { return t.code == ID || t.code == NUM || t.code == TYPEKW; }
bool isPrefix(const Token& t) { return t.code == STAR || t.code == AMP; }

// True when the input between two tokens holds white space, a comment or a
// brace. Token texts are views of the input, so the gap is the bytes
// between them.
bool standApart(const Token& a, const Token& b) {
  const char* from = a.text.data() + a.text.size();
  const std::string_view gap(from, static_cast<std::size_t>(b.text.data() - from));
  return gap.find_first_of(" \t\n\r\f\v{}") != std::string_view::npos || gap.find("/*") != std::string_view::npos;
}

bool separated(const Token& a, const Token& b) {
  if (!isOperand(a)) return false;
  return isPrefix(b) || (isOperand(b) && standApart(a, b));
}

std::string joined(const std::array<Token, 3>& tokens, std::size_t from, std::size_t to, std::string_view between) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) text += between;
    text += tokens[i].text;
  }
  return text;
}

}  // namespace

void StatementWatch::token(const Token& t) {
  if (inRight_) {
    takeRight(t);
    return;
  }
  if (t.code == ASSIGN) {
    startRight(t);
    return;
  }
  if (t.code == END) return;
  if (t.code == SEMI) {
    count_ = 0;
    return;
  }
  window_[0] = window_[1];
  window_[1] = window_[2];
  window_[2] = t;
  ++count_;
}

void StatementWatch::startRight(const Token& assign) {
  current_ = Current{};
  current_.assign = assign.pos;
  current_.leftTokens = count_ < 3 ? static_cast<std::size_t>(count_) : 3;
  for (std::size_t i = 0; i < current_.leftTokens; ++i) current_.left[i] = window_[3 - current_.leftTokens + i];
  count_ = 0;
  inRight_ = true;
}

void StatementWatch::takeRight(const Token& t) {
  if (t.code == SEMI || t.code == END) {
    current_.unterminated = t.code == END;
    inRight_ = false;
    return;
  }
  if (!current_.rightStarted) {
    current_.rightStarted = true;
    current_.rightPos = t.pos;
  }
  if (t.code == NUM && !current_.numberSeen) {
    current_.numberSeen = true;
    current_.number = t;
  }
  if (t.code == ASSIGN && !current_.secondAssign) {
    current_.secondAssign = true;
    current_.secondAssignPos = t.pos;
  }
}

void StatementWatch::assignment(const AssignmentSeen& s) {
  SeenAssignment a;
  a.lhs = s.lhs;
  a.rhs = s.rhs;
  a.pos = s.pos;
  a.leftPos = current_.leftTokens > 0 ? current_.left[0].pos : s.pos;
  a.rightPos = current_.rightStarted ? current_.rightPos : s.pos;
  a.recorded = s.recorded;
  a.unterminated = current_.unterminated;
  if (current_.numberSeen) {
    a.number = current_.number.text;
    a.numberPos = current_.number.pos;
  }
  if (a.recorded) {
    a.record = static_cast<std::uint32_t>(records_.size());
    records_.push_back(seen_.size());
  }
  warn(a);
  seen_.push_back(std::move(a));
}

void StatementWatch::warn(const SeenAssignment& a) const {
  const std::string text = Warnings::assignmentText(a.lhs, a.rhs);
  if (!a.recorded) warnings_.numberDropsAssignment(a.numberPos, text, a.number);
  if (a.unterminated) warnings_.unterminatedAssignment(a.pos, text);
  if (current_.secondAssign) warnings_.secondAssignInRightSide(current_.secondAssignPos, text);
  checkLeftSide(a);
}

void StatementWatch::checkLeftSide(const SeenAssignment& a) const {
  const std::array<Token, 3>& t = current_.left;
  const std::size_t n = current_.leftTokens;
  std::size_t start = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (isBrace(t[i]) || (i + 1 < n && separated(t[i], t[i + 1]))) start = i + 1;
  }
  if (start == 0) return;
  const Position at = start < n ? t[start].pos : a.pos;
  warnings_.leftSideTakesTokens(at, a.lhs, joined(t, 0, start, " "), joined(t, start, n, ""));
}

}  // namespace aliasclasses
