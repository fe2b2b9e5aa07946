// Statement capture.
//
// Every token that reaches the top level, but "=", is pushed into the window;
// a ";" clears it. At "=" the window is the left side: its text is the window
// texts joined, and it adds its paths. The right side is then taken up to its
// ";" and, unless it holds a number, the assignment is recorded and the
// window, now its last three tokens, adds its paths.
#include "core/statements.h"

#include <cassert>
#include <tuple>

namespace aliasclasses {

Statements::Statements(const Declarations& declarations, PathSet& setB, UnitPaths* unit)
    : declarations_(declarations), setB_(setB), unit_(unit) {}

void Statements::store3toks(std::string_view text, std::uint32_t word) {
  dropped_ = tmp_[0];
  tmp_[0] = tmp_[1];
  tmp_[1] = tmp_[2];
  tmp_[2] = text;
  words_[0] = words_[1];
  words_[1] = words_[2];
  words_[2] = word;
  ++lhcount_;
}

void Statements::clearStmt() {
  tmp_ = {};
  words_ = {kWordNotLooked, kWordNotLooked, kWordNotLooked};
  lhcount_ = 0;
}

void Statements::release() {
  assignTable_ = {};
  std::vector<bool>().swap(settled_);
  std::vector<std::uint32_t>().swap(fieldWords_);
  std::vector<PendingSide>().swap(pending_);
  std::string().swap(scratch_);
  std::string().swap(rhs_);
}

// A token that starts with a letter is a word as a whole.
std::uint32_t Statements::wordAt(int i) {
  std::uint32_t& w = words_[static_cast<std::size_t>(i)];
  if (w == kWordNotLooked) {
    const std::string_view t = tmp_[static_cast<std::size_t>(i)];
    w = startsWord(t) ? setB_.word(t) : kNone;
  }
  return w;
}

inline std::pair<std::uint32_t, bool> Statements::insertPath(PathSet::Shape shape, std::uint32_t a,
                                                      std::uint32_t b, std::string_view text,
                                                      bool stable) {
  if (unit_) return unit_->shaped(shape, a, b, text, stable);
  if (shape == PathSet::Shape::Other) return setB_.insert(text, stable);
  return setB_.insertShaped(shape, a, b, text, stable);
}

inline std::pair<std::uint32_t, bool> Statements::insertToken(int i) {
  const std::uint32_t w = wordAt(i);
  const std::string_view t = tmp_[static_cast<std::size_t>(i)];
  if (w == kNone) return insertPath(PathSet::Shape::Other, 0, 0, t, true);
  return insertPath(PathSet::Shape::Plain, w, 0, t, true);
}


bool Statements::take(const Token& t) {
  if (inRightSide_) return takeRightSide(t);
  if (t.code == END) {
    if (observer) [[unlikely]] {
      watchStatement(t);
    }
    if (!unit_) resolvePending();
    return true;
  }
  if (t.code == ASSIGN) {
    addAssigns(t);
    return false;
  }
  store3toks(t.text, t.word);
  if (observer) [[unlikely]] {
    watchStatement(t);
  }
  if (t.code == SEMI) clearStmt();
  return false;
}

// A statement that reaches its ";" or the end of input without an "=" is
// skipped whole. Braces and "*/" are no part of one.
void Statements::watchStatement(const Token& t) {
  if (t.code == SEMI || t.code == END) {
    if (!first_.empty())
      observer->statementSkipped(first_,
                                 static_cast<std::uint32_t>(t.text.data() - setB_.source().data()));
    first_ = {};
  } else if (t.code == LBRACE || t.code == RBRACE || t.code == CMTEND) {
    if (t.code == LBRACE && first_ == "union") observer->unionBody(first_);
    first_ = {};
  } else if (first_.empty()) {
    first_ = t.text;
  }
}

void Statements::addAssigns(const Token& assign) {
  working_ = AssignRecord{};
  if (observer) [[unlikely]] {
    readLeft(assign);
  }
  const SideLookup left = putInSetB();
  working_.lhs = left.element;
  leftPending_ = !left.known;
  if (leftPending_) {
    bool stable = false;
    pendingLeft_ =
        observer ? std::string(read_.lhs) : std::string(join(tmp_[0], tmp_[1], tmp_[2], stable));
  }
  clearStmt();
  rhs_.clear();
  numberSeen_ = false;
  inRightSide_ = true;
}

// The end of input ends the right side as its ";" would.
bool Statements::takeRightSide(const Token& t) {
  if (t.code == SEMI || t.code == END) {
    finishAssignment(t.code == END);
    if (t.code == END && !unit_) resolvePending();
    return t.code == END;
  }
  if (observer) [[unlikely]] {
    readRight(t);
  }
  if (t.code == NUM) numberSeen_ = true;
  // The whole text is needed only for a side longer than the window, or
  // for an observer; until the window overflows, it holds the side itself.
  if (observer) {
    rhs_ += t.text;
  } else if (lhcount_ >= 3) {
    if (lhcount_ == 3) rhs_.assign(tmp_[0]).append(tmp_[1]).append(tmp_[2]);
    rhs_ += t.text;
  }
  store3toks(t.text, t.word);
  return false;
}

void Statements::finishAssignment(bool unterminated) {
  inRightSide_ = false;
  if (observer) [[unlikely]] {
    tellRead(unterminated);
  }
  if (!numberSeen_) {
    const std::size_t record = assignTable_.size();
    SideLookup right = putInSetB();
    if (lhcount_ > 3) {
      // The side's text holds more tokens than the window.
      pending_.push_back({record, true, std::move(rhs_)});
    } else if (!right.known) {
      bool stable = false;
      pending_.push_back({record, true, std::string(join(tmp_[0], tmp_[1], tmp_[2], stable))});
    }
    working_.rhs = right.element;
    if (leftPending_) pending_.push_back({record, false, std::move(pendingLeft_)});
    assignTable_.push_back(working_);
  }
  clearStmt();
}

Statements::SideLookup Statements::putInSetB() {
  // A single token: it and its field paths when it is new, else nothing.
  if (lhcount_ == 1) {
    const auto [element, added] = insertToken(2);
    if (added) fieldsOfLast(element, true);
    return {element};
  }
  // An empty side: nothing.
  if (lhcount_ == 0) return {kNone};
  if (tmp_[1].front() == '*' || tmp_[1].front() == '&') return putPrefixed();
  return putJoined();
}

// A dereference or an address: the name, the name with its "*" or "&",
// and the name's field paths.
Statements::SideLookup Statements::putPrefixed() {
  using Shape = PathSet::Shape;
  const std::uint32_t name = insertToken(2).first;
  const std::uint32_t w = wordAt(2);
  const Shape shape = tmp_[1].size() != 1 || w == kNone ? Shape::Other
                      : tmp_[1][0] == '*'               ? Shape::Deref
                                                        : Shape::Address;
  const std::uint32_t element = appendJoined(shape, w, 0, tmp_[1], tmp_[2]);
  fieldsOfLast(name, false);
  if (lhcount_ == 2) return {element};
  return {kNone, false};
}

// Anything else: the three texts joined, and "*" and the base for "->".
Statements::SideLookup Statements::putJoined() {
  using Shape = PathSet::Shape;
  const bool arrow = tmp_[1] == "->";
  Shape shape = Shape::Other;
  if ((arrow || tmp_[1] == ".") && wordAt(0) != kNone && wordAt(2) != kNone)
    shape = arrow ? Shape::Arrow : Shape::Dot;
  const std::uint32_t element =
      appendJoined(shape, words_[0], words_[2], tmp_[0], tmp_[1], tmp_[2]);
  if (arrow) {
    const std::uint32_t base = wordAt(0);
    appendBuilt(base == kNone ? Shape::Other : Shape::Deref, base, 0, "*", tmp_[0]);
  }
  return {element};
}

// A name settled already is passed over here, before the declarations'
// counts are read, as most names are.
inline void Statements::fieldsOfLast(std::uint32_t name, bool ifAdded) {
  if (unit_) return unit_->fields(name, tmp_[2], wordAt(2), seen_, ifAdded);
  if (name < settled_.size() && settled_[name]) return;
  addStructFields(name, tmp_[2], wordAt(2),
                  seenTold_ ? seen_
                            : DeclarationsSeen{declarations_.variableCount(), declarations_.isdef()});
}

// Once the first variable of that name is known and is no structure, or
// all its field paths are in, nothing more can come of the name, and it
// is not looked up again. A definition not completed by `seen` has no
// fields there yet (none is open while a statement is taken).
void Statements::addStructFields(std::uint32_t name, std::string_view text, std::uint32_t base,
                                 DeclarationsSeen seen) {
  if (name < settled_.size() && settled_[name]) return;
  const std::uint32_t v = declarations_.firstVariable(text);
  if (v == kNone || v >= seen.variables) return;
  const int kind = declarations_.kindOf(v);
  if (kind != STRUCTVAR && kind != STRUCTPTR) return settle(name);
  const std::string_view separator = kind == STRUCTVAR ? "." : "->";
  const PathSet::Shape shape = kind == STRUCTVAR ? PathSet::Shape::Dot : PathSet::Shape::Arrow;
  const int definition = declarations_.sdefIndexOf(v);
  const bool complete = definition < seen.definitions;
  assert(complete || definition < declarations_.isdef() ||
         declarations_.fieldCount(definition) == 0);
  const std::uint32_t fields = complete ? declarations_.fieldCount(definition) : 0;
  for (std::uint32_t f = 0; f < fields; ++f) {
    const std::string_view field = declarations_.fieldName(definition, f);
    const std::uint32_t word = fieldWord(definition, f, complete);
    if (base != kNone && word != kNone) {
      appendBuilt(shape, base, word, text, separator, field);
    } else {
      appendBuilt(PathSet::Shape::Other, 0, 0, text, separator, field);
    }
  }
  // A completed definition never changes, so its paths need not be made twice.
  if (complete) settle(name);
}

// A completed definition never changes, so its fields' words are looked up
// once; an open one's fields may still be taken back and written anew.
std::uint32_t Statements::fieldWord(int definition, std::uint32_t f, bool complete) {
  std::uint32_t word = declarations_.fieldWord(definition, f);
  if (word != kWordNotLooked) return word;
  const std::uint32_t at = declarations_.fieldIndex(definition, f);
  if (complete && at < fieldWords_.size() && fieldWords_[at] != kWordNotLooked)
    return fieldWords_[at];
  const std::string_view field = declarations_.fieldName(definition, f);
  word = startsWord(field) ? setB_.word(field) : kNone;
  if (complete) {
    if (fieldWords_.size() <= at) fieldWords_.resize(std::size_t{at} + 1, kWordNotLooked);
    fieldWords_[at] = word;
  }
  return word;
}

void Statements::settle(std::uint32_t name) {
  if (settled_.size() <= name) settled_.resize(setB_.size());
  settled_[name] = true;
}

// A joined path grows from its first window text.
inline std::uint32_t Statements::appendJoined(PathSet::Shape shape, std::uint32_t wa,
                                              std::uint32_t wb, std::string_view a,
                                              std::string_view b, std::string_view c) {
  bool stable = false;
  const std::string_view text = join(a, b, c, stable);
  if (!stable && observer) [[unlikely]] {
    return appendWatched(text, !a.empty() ? a : !b.empty() ? b : c);
  }
  return insertPath(shape, wa, wb, text, stable).first;
}

// Joins texts with a separator of this file's own; always a copy. A field
// path grows from its name; the "*" path made for "->" from its base, or
// from the "->" itself when no base stands before it.
std::uint32_t Statements::appendBuilt(PathSet::Shape shape, std::uint32_t wa, std::uint32_t wb,
                                      std::string_view a, std::string_view b, std::string_view c) {
  scratch_.assign(a);
  scratch_ += b;
  scratch_ += c;
  if (observer) [[unlikely]] {
    return appendWatched(scratch_, a != "*" ? a : !b.empty() ? b : tmp_[1]);
  }
  return insertPath(shape, wa, wb, scratch_, false).first;
}

std::uint32_t Statements::appendWatched(std::string_view copy, std::string_view from) {
  const auto [element, added] = setB_.insert(copy, false);
  if (added)
    observer->pathCopied(element, static_cast<std::uint32_t>(from.data() - setB_.source().data()));
  return element;
}

// What an observer is told of an assignment: its left side when its "="
// comes, then what its right side holds, token by token.
void Statements::readLeft(const Token& assign) {
  bool stable = false;
  const std::string_view left = join(tmp_[0], tmp_[1], tmp_[2], stable);
  read_ = AssignmentRead{};
  first_ = {};
  // A side whose tokens stand together is told as a view of the input;
  // another is kept past the joins that follow.
  if (!stable) readLeft_ = left;
  read_.lhs = stable ? left : std::string_view(readLeft_);
  read_.leftWindow = tmp_;
  read_.leftWords = words_;
  read_.leftCount = lhcount_;
  if (lhcount_ > 3) read_.leftDropped = dropped_;
  read_.assign = assign.text;
}

void Statements::readRight(const Token& t) {
  if (read_.rightFirst.empty()) {
    read_.rightFirst = t.text;
    rightTogether_ = true;
  } else if (rightTogether_) {
    rightTogether_ = rightEnd_ == t.text.data();
  }
  rightEnd_ = t.text.data() + t.text.size();
  if (t.code == NUM && read_.number.empty()) read_.number = t.text;
  if (t.code == ASSIGN && read_.secondAssign.empty()) read_.secondAssign = t.text;
}

void Statements::tellRead(bool unterminated) {
  const char* first = read_.rightFirst.data();
  read_.rhs = rightTogether_ && !read_.rightFirst.empty()
                  ? std::string_view(first, rightEnd_ - first)
                  : std::string_view(rhs_);
  read_.rightWindow = tmp_;
  read_.rightWords = words_;
  read_.rightCount = lhcount_;
  if (lhcount_ > 3) read_.rightDropped = dropped_;
  read_.recorded = !numberSeen_;
  read_.unterminated = unterminated;
  observer->assignmentRead(read_);
}

// Window texts that stand next to each other in the input join into a view of it;
// others are joined in a scratch text, valid until the next join.
std::string_view Statements::join(std::string_view a, std::string_view b, std::string_view c,
                                  bool& stable) {
  std::string_view parts[3];
  int n = 0;
  for (std::string_view p : {a, b, c})
    if (!p.empty()) parts[n++] = p;
  if (n == 0) {
    stable = true;
    return {};
  }
  bool adjacent = true;
  for (int i = 1; i < n; ++i)
    adjacent = adjacent && parts[i - 1].data() + parts[i - 1].size() == parts[i].data();
  stable = adjacent;
  if (adjacent) {
    const char* begin = parts[0].data();
    const char* end = parts[n - 1].data() + parts[n - 1].size();
    return {begin, static_cast<std::size_t>(end - begin)};
  }
  scratch_.clear();
  for (int i = 0; i < n; ++i)
    scratch_ += parts[i];
  return scratch_;
}

void Statements::resolvePending() {
  for (const PendingSide& p : pending_) {
    AssignRecord& r = assignTable_[p.record];
    const std::uint32_t element = setB_.find(p.text);
    (p.right ? r.rhs : r.lhs) = element;
    if (element == kNone && observer) [[unlikely]] {
      observer->sideNotFound(p.record, p.right, p.text);
    }
  }
  pending_.clear();
}

}  // namespace aliasclasses

namespace aliasclasses {

// The stretch's paths go into the set in their order, each field request
// between the paths it came between; a request that waits on its name
// being new looks at the path just before it.
void Statements::joinUnit(Statements& unit) {
  assert(unit.unit_ && !unit_ && lhcount_ == 0 && !inRightSide_);
  const UnitPaths& paths = *unit.unit_;
  joined_.resize(paths.size());
  const std::vector<UnitPaths::Fields>& requests = paths.fieldRequests();
  std::size_t r = 0;
  bool added = false;
  for (std::uint32_t i = 0;; ++i) {
    for (; r < requests.size() && requests[r].after == i; ++r) {
      const UnitPaths::Fields& q = requests[r];
      if (q.ifAdded && !added) continue;
      addStructFields(joined_[q.name], paths.source().substr(q.textOffset, q.textLength), q.word,
                      q.seen);
    }
    if (i == paths.size()) break;
    const UnitPaths::Path& p = paths.path(i);
    std::tie(joined_[i], added) = insertPath(p.shape, p.a, p.b, paths.text(i), paths.inSource(i));
  }
  const std::size_t first = assignTable_.size();
  auto element = [&](std::uint32_t local) { return local == kNone ? kNone : joined_[local]; };
  for (std::size_t k = 0; k < unit.assignTable_.size(); ++k) {
    const AssignRecord& a = unit.assignTable_[k];
    assignTable_.push_back({element(a.lhs), element(a.rhs)});
  }
  for (PendingSide& p : unit.pending_)
    pending_.push_back({first + p.record, p.right, std::move(p.text)});
  unit.pending_.clear();
}

}  // namespace aliasclasses
