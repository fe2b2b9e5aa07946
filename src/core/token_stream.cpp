// The token stream.
#include "core/token_stream.h"

#include <array>
#include <cstring>

namespace aliasclasses {

bool WordsOutsideCaptures::outside(int code) {
  switch (code) {
    case CMTOPEN:
      ++comments_;
      break;
    case CMTEND:
      if (comments_ > 0) --comments_;
      break;
    case STRUCTDEF:
      if (comments_ == 0) ++definitions_;
      break;
    case RBRACE:
      if (comments_ == 0 && definitions_ > 0) --definitions_;
      break;
    case TYPEKW:
      if (comments_ == 0 && definitions_ == 0) declaration_ = true;
      break;
    case SEMI:
      if (comments_ == 0) declaration_ = false;
      break;
    default:
      break;
  }
  return code == ID && comments_ == 0 && definitions_ == 0 && !declaration_;
}

void WordsOutsideCaptures::number(PackedToken* batch, std::size_t count) {
  std::array<std::string_view, ScanState::kBatch> names;
  std::array<std::uint32_t, ScanState::kBatch> words;
  std::array<bool, ScanState::kBatch> wanted;
  const char* start = paths_.source().data();
  std::size_t n = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const PackedToken& p = batch[i];
    wanted[i] = outside(p.code);
    if (wanted[i]) names[n++] = std::string_view(start + p.offset, p.length);
  }
  paths_.words({names.data(), n}, words.data());
  n = 0;
  for (std::size_t i = 0; i < count; ++i) {
    PackedToken& p = batch[i];
    p.word = wanted[i] ? words[n++] : p.code == ID ? kWordNotLooked : kNone;
  }
}

TokenStream::TokenStream(Scanner& scanner, Declarations& declarations)
    : scanner_(scanner), declarations_(declarations) {
  declarations_.attach(scanner_.source());
}

bool TokenStream::step(const Token& t, FunctionRef<bool(const Token&)> caller) {
  switch (t.code) {
    case CMTOPEN:
    case STRUCTDEF:
      open(t);
      return false;
    case TYPEKW:
      // Inside a structure body or a comment the keyword is an ordinary token.
      if (declarations_.instruct || incomment) break;
      open(t);
      return false;
    case CMTEND:
      incomment = false;
      if (observer && openComments_ == 0) observer->strayCommentEnd(offsetOf(t));
      break;
    case SKIPPED:
      skipped(t);
      return false;
    case NOTED:
      noted(t);
      return false;
    case END:
      if (observer) endOfInputNoted();
      break;
    default:
      break;
  }
  return deliver(t, caller);
}

void TokenStream::open(const Token& t) {
  if (observer) {
    openedAt_.push_back(offsetOf(t));
    if (t.code == CMTOPEN && openComments_ == 0) outerComment_ = offsetOf(t);
    if (t.code == CMTOPEN && openComments_ > 0 && nestedComment_ == kNone)
      nestedComment_ = offsetOf(t);
    if (t.code == STRUCTDEF && !open_.empty() && open_.back().kind == Capture::Definition)
      declarations_.nestedDefinition(defs_.back(), t);
  }
  if (t.code == CMTOPEN) {
    incomment = true;
    ++openComments_;
    push(Capture::Comment);
  } else if (t.code == STRUCTDEF) {
    defs_.push_back(declarations_.startDefinition(t));
    push(Capture::Definition);
  } else {
    retval = TYPEKW;
    const VarCapture list = declarations_.startVars(t);
    if (!open_.empty() && open_.back().kind == Capture::Vars) {
      if (observer) declarations_.listNested(vars_.back());
      vars_.back() = list;
    } else {
      vars_.push_back(list);
    }
    push(Capture::Vars);
  }
}

void TokenStream::push(Capture kind) {
  if (!open_.empty() && open_.back().kind == kind) {
    ++open_.back().count;
  } else {
    open_.push_back({kind, 1});
  }
}

void TokenStream::popOne() {
  if (--open_.back().count == 0) open_.pop_back();
}

// Hands a token to the innermost open capture, or to the caller when none is
// open. A comment or a definition that ends produces no token: scanning goes
// on. A declaration list that ends passes the code of its last token, its
// ";" or the end of input, on to the capture or caller around it; the lists
// of its run end with it.
bool TokenStream::deliver(Token t, FunctionRef<bool(const Token&)> caller) {
  while (!open_.empty()) {
    const Capture ending = open_.back().kind;
    if (!feedInnermost(t)) return false;
    if (ending != Capture::Vars) {
      closed(ending, 1, t);
      if (ending == Capture::Definition && observer) definitionClosed(t);
      if (ending == Capture::Definition) defs_.pop_back();
      popOne();
      return false;
    }
    closed(ending, open_.back().count, t);
    vars_.pop_back();
    open_.pop_back();
    t.code = retval;
  }
  return caller(t);
}

// `count` captures of one kind have ended; the end of input ends them unfinished.
void TokenStream::closed(Capture ending, std::size_t count, const Token& last) {
  if (ending == Capture::Comment) openComments_ -= count;
  if (!observer) return;
  if (ending == Capture::Comment && openComments_ == 0 && nestedComment_ != kNone) {
    observer->nestedComment(nestedComment_, outerComment_,
                            last.code == END ? kNone : offsetOf(last));
    nestedComment_ = kNone;
  }
  for (; count > 0; --count) {
    const std::uint32_t opened = openedAt_.back();
    openedAt_.pop_back();
    if (last.code != END) continue;
    if (ending == Capture::Comment) observer->unterminated(Observer::Open::Comment, opened);
    if (ending == Capture::Definition) observer->unterminated(Observer::Open::Definition, opened);
    if (ending == Capture::Vars) observer->unterminated(Observer::Open::Declaration, opened);
  }
}

// Only an observer asks for skipped bytes; inside a comment they do no harm.
void TokenStream::skipped(const Token& t) const {
  if (openComments_ == 0)
    observer->skippedBytes(offsetOf(t), static_cast<std::uint32_t>(t.text.size()));
}

// Only an observer asks for noted bytes. A "//" or a quote opens a quiet
// stretch; a ")" matters to a declaration list, which it may run on over.
void TokenStream::noted(const Token& t) {
  const std::uint32_t at = offsetOf(t);
  if (openComments_ > 0 || quietAt(at)) return;
  switch (t.text[0]) {
    case '/':
      observer->lineComment(at);
      quiet_ = {'/', at, at};
      break;
    case ')':
      if (!open_.empty() && open_.back().kind == Capture::Vars)
        declarations_.ranOver(vars_.back(), t);
      break;
    default:
      quiet_ = {t.text[0], at, at + 1};
      break;
  }
}

// Whether a noted byte at `at` lies in the quiet stretch, which a line end
// before it closes; the quote that closes a literal is in it. Only the
// bytes before the current token are read: the scanner may be marking the
// end of a token further on. Each byte is looked through once.
bool TokenStream::quietAt(std::uint32_t at) {
  if (quiet_.mark == 0) return false;
  const char* source = scanner_.source().data();
  const void* lineEnd = std::memchr(source + quiet_.checked, '\n', at - quiet_.checked);
  quiet_.checked = at;
  if (lineEnd) {
    if (quiet_.mark != '/') observer->literal(quiet_.from, kNone);
    quiet_.mark = 0;
    return false;
  }
  if (quiet_.mark != '/' && source[at] == quiet_.mark && !escaped(at)) {
    observer->literal(quiet_.from, at);
    quiet_.mark = 0;
  }
  return true;
}

// Whether an odd run of backslashes stands right before `at` in the literal.
bool TokenStream::escaped(std::uint32_t at) const {
  const char* source = scanner_.source().data();
  std::uint32_t backslashes = 0;
  while (at - backslashes > quiet_.from + 1 && source[at - backslashes - 1] == '\\')
    ++backslashes;
  return backslashes % 2 == 1;
}

void TokenStream::endOfInputNoted() {
  if (quiet_.mark != 0 && quiet_.mark != '/') observer->literal(quiet_.from, kNone);
  quiet_.mark = 0;
}

// A definition that ends at its "}" outside every other capture: the names
// after it begin a statement.
void TokenStream::definitionClosed(const Token& brace) {
  if (brace.code == RBRACE && open_.size() == 1 && open_.back().count == 1)
    observer->definitionClosed(offsetOf(brace), declarations_.nameOf(defs_.back()));
}

std::uint32_t TokenStream::offsetOf(const Token& t) const {
  return static_cast<std::uint32_t>(t.text.data() - scanner_.source().data());
}

bool TokenStream::feedInnermost(const Token& t) {
  switch (open_.back().kind) {
    case Capture::Comment:
      return t.code == CMTEND || t.code == END;
    case Capture::Vars:
      return declarations_.storevars(vars_.back(), t, retval);
    case Capture::Definition:
      return declarations_.storestructdef(defs_.back(), t);
  }
  return false;
}

}  // namespace aliasclasses
