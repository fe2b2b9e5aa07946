// Declaration capture.
//
// A declaration list runs from its type keyword to its ";": after the keyword
// every identifier is a variable, except that after "struct" the first one
// names the structure; a "*" makes the next variable a pointer.
//
// A structure definition runs from "struct" to its "}": the token after
// "struct" is the name, the next one is passed over (normally the "{"), then
// every identifier becomes a plain field and the token after a "*" a pointer
// field, whatever that token is. "int" only makes the next token be taken at
// once. The record being filled is always the one at the count of completed
// definitions, so a definition started inside another refills that record.
// That record is always the last one, and its fields the last ones of the
// field table, so refilling it cuts the field table back.
#include "core/declarations.h"

#include <algorithm>
#include <cstring>

namespace aliasclasses {

void Declarations::attach(std::string_view source) { texts_.setSource(source); }

void Declarations::release() {
  std::deque<StoredDef>().swap(defs_);
  std::deque<StoredField>().swap(fields_);
  std::deque<StoredVar>().swap(vars_);
  decltype(firstDef_)(0, {this}, {this}).swap(firstDef_);
  decltype(firstVar_)(0, {this}, {this}).swap(firstVar_);
  isdef_ = 0;
}

VarCapture Declarations::startVars(const Token& keyword) const {
  VarCapture c;
  c.structure = keyword.text == "struct";
  if (observer) {
    c.keyword = keyword.text;
    c.lineChecked = offsetOf(keyword);
  }
  return c;
}

bool Declarations::storevars(VarCapture& c, const Token& t, int& retval) {
  retval = t.code;
  if (observer) [[unlikely]] {
    watchList(c, t);
  }
  if (t.code == SEMI || t.code == END) return true;
  if (t.code == STAR) c.pointer = true;
  if (t.code != ID) return false;
  if (c.structure && c.firstIdentifier) {
    c.structName = t.text;
    c.firstIdentifier = false;
    return false;
  }
  storeVariable(c, t);
  c.pointer = false;
  return false;
}

void Declarations::storeVariable(VarCapture& c, const Token& name) {
  int kind = c.pointer ? POINTER : SIMPLE;
  std::uint32_t sdefIndex = 0;
  if (c.structure) {
    kind = c.pointer ? STRUCTPTR : STRUCTVAR;
    sdefIndex = static_cast<std::uint32_t>(searchstructdef(c.structName));
    if (observer && static_cast<int>(sdefIndex) == isdef_)
      observer->structureNotDefinedYet(name.text, c.structName);
  }
  // A name after an "=", or where the list runs on, is told of by that warning.
  if (observer && !c.initialised && c.runsOn == kNone) [[unlikely]] {
    noteSecondVariable(c, name, kind, sdefIndex);
  }
  vars_.push_back(
      StoredVar{texts_.keep(name.text), static_cast<std::uint32_t>(kind - SIMPLE), sdefIndex});
  firstVar_.insert(static_cast<std::uint32_t>(vars_.size() - 1));
}

DefCapture Declarations::startDefinition(const Token& structWord) {
  instruct = true;
  DefCapture c;
  c.word = texts_.sourceOffset(texts_.keep(structWord.text));
  openRecord().word = c.word;
  return c;
}

bool Declarations::storestructdef(DefCapture& c, const Token& t) {
  // A record that no "struct" word opened (one an outer definition goes on
  // filling after a nested one took its own record) starts at its first token.
  if (StoredDef& record = openRecord(); record.word == kNone) record.word = offsetOf(t);
  if (t.code == END) return completeDefinition();
  switch (c.step) {
    case DefCapture::Name:
      openRecord().name = texts_.keep(t.text);
      c.name = openRecord().name;
      fields_.resize(openRecord().firstField);
      c.step = DefCapture::Discard;
      return false;
    case DefCapture::Discard:
      if (observer && t.code != LBRACE && !c.told) [[unlikely]] {
        passedOver(c, t);
      }
      c.step = DefCapture::Body;
      return false;
    case DefCapture::Body:
      if (t.text == "int") {
        c.step = DefCapture::AfterInt;
        return false;
      }
      [[fallthrough]];
    case DefCapture::AfterInt:
      if (t.text == "*") {
        c.step = DefCapture::AfterStar;
        return false;
      }
      if (observer) [[unlikely]] {
        watchField(c, t, false);
      }
      if (t.code == ID) addField(SIMPLE, t);
      return endPass(c, t);
    case DefCapture::AfterStar:
      if (observer) [[unlikely]] {
        watchField(c, t, true);
      }
      addField(POINTER, t);
      return endPass(c, t);
  }
  return false;
}

// A pass over the body ends after each field or passed-over token; the
// definition ends once the last token pulled was a "}".
bool Declarations::endPass(DefCapture& c, const Token& last) {
  if (last.code == RBRACE) return completeDefinition();
  c.step = DefCapture::Body;
  return false;
}

void Declarations::addField(int kind, const Token& name) {
  openRecord();
  fields_.push_back(StoredField{texts_.keep(name.text), name.word, kind == POINTER});
}

bool Declarations::completeDefinition() {
  openRecord();
  if (observer) [[unlikely]] {
    tellSecondDefinition();
  }
  firstDef_.insert(static_cast<std::uint32_t>(isdef_));
  ++isdef_;
  instruct = false;
  return true;
}

Declarations::StoredDef& Declarations::openRecord() {
  if (defs_.size() <= static_cast<std::size_t>(isdef_))
    defs_.push_back(StoredDef{{}, kNone, static_cast<std::uint32_t>(fields_.size())});
  return defs_[static_cast<std::size_t>(isdef_)];
}

int Declarations::searchstructdef(std::string_view name) const {
  auto it = firstDef_.find(name);
  return it == firstDef_.end() ? isdef_ : static_cast<int>(*it);
}

std::uint32_t Declarations::firstVariable(std::string_view name) const {
  auto it = firstVar_.find(name);
  return it == firstVar_.end() ? kNone : *it;
}

std::uint32_t Declarations::fieldsEnd(std::uint32_t d) const {
  return d + 1 < defs_.size() ? defs_[d + 1].firstField
                              : static_cast<std::uint32_t>(fields_.size());
}

std::uint32_t Declarations::fieldCount(int d) const {
  if (d < 0 || static_cast<std::size_t>(d) >= defs_.size()) return 0;
  const auto index = static_cast<std::uint32_t>(d);
  return fieldsEnd(index) - defs_[index].firstField;
}

std::string_view Declarations::fieldName(int d, std::uint32_t f) const {
  return texts_[fields_[defs_[static_cast<std::size_t>(d)].firstField + f].name];
}

std::uint32_t Declarations::fieldWord(int d, std::uint32_t f) const {
  return fields_[fieldIndex(d, f)].word;
}

std::uint32_t Declarations::fieldIndex(int d, std::uint32_t f) const {
  return defs_[static_cast<std::size_t>(d)].firstField + f;
}

// Where a token starts in the source; the end of input stands at its end,
// and a token from elsewhere has no offset.
std::uint32_t Declarations::offsetOf(const Token& t) const {
  const std::string_view source = texts_.source();
  if (t.code == END) return static_cast<std::uint32_t>(source.size());
  const char* at = t.text.data();
  if (at < source.data() || at >= source.data() + source.size()) return kNone;
  return static_cast<std::uint32_t>(at - source.data());
}

VarRecord Declarations::variable(std::uint32_t v) const {
  const StoredVar& s = vars_[v];
  return VarRecord{texts_[s.name], SIMPLE + static_cast<int>(s.kind), static_cast<int>(s.sdefIndex),
                   texts_.sourceOffset(s.name)};
}

VarRecord Declarations::field(std::uint32_t f) const {
  const StoredField& s = fields_[f];
  return VarRecord{texts_[s.name], s.pointer ? POINTER : SIMPLE, 0, texts_.sourceOffset(s.name)};
}

StructDef Declarations::definitionAt(std::uint32_t d) const {
  const StoredDef& s = defs_[d];
  return StructDef{
      texts_[s.name],
      Records<VarRecord, &Declarations::field>(this, s.firstField, fieldsEnd(d) - s.firstField),
      s.word};
}

Records<StructDef, &Declarations::definitionAt> Declarations::sdef() const {
  return {this, 0, static_cast<std::uint32_t>(defs_.size())};
}

Records<VarRecord, &Declarations::variable> Declarations::vartable() const {
  return {this, 0, static_cast<std::uint32_t>(vars_.size())};
}

// The token after a definition's name is passed over, as its "{" would be:
// a "struct" word that a later "{" made a definition takes in what follows.
// The name is the capture's own: a definition nested in it has filled the
// record since and completed it.
// A name right after a "struct" that begins nothing (no "{" comes later)
// names a structure in C, and a token after a "*" that is no name names
// nothing; here each is a field.
void Declarations::watchField(DefCapture& c, const Token& t, bool afterStar) const {
  const bool misread = afterStar ? t.code != ID : t.code == ID && c.afterStruct;
  if (misread) observer->fieldMisread(t.text, texts_[c.name], !afterStar);
  c.afterStruct = !afterStar && t.text == "struct";
}

void Declarations::passedOver(const DefCapture& c, const Token& t) const {
  observer->definitionWithoutBrace(texts_.source().substr(c.word, 6), texts_[c.name], t.text);
}

// A "struct" right after a definition's name, where its "{" should be,
// begins a definition of its own; the outer one passes over the token after
// that one's "}".
void Declarations::nestedDefinition(DefCapture& outer, const Token& structWord) const {
  if (outer.step != DefCapture::Discard || outer.told) return;
  passedOver(outer, structWord);
  outer.told = true;
}

void Declarations::ranOver(VarCapture& c, const Token& parenthesis) const {
  if (c.runsOn == kNone && !c.initialised) c.runsOn = offsetOf(parenthesis);
}

// What a declaration list takes in that C reads otherwise: an "=" on the
// line of its keyword is an initialiser; a brace, or an "=" on a later line,
// is where the list runs on into what follows (told at its end, if it takes
// anything after that place). After an initialiser, only a later line's "="
// counts: a ")" or a brace belongs to the initialiser.
void Declarations::watchList(VarCapture& c, const Token& t) const {
  const std::uint32_t at = offsetOf(t);
  if (t.code == SEMI || t.code == END) {
    tellSecondVariable(c);
    if (c.taken) observer->declarationRunsOn(c.keyword, c.runsOn, at);
    observer->declarationEnded(at);
    return;
  }
  if (c.runsOn != kNone) {
    c.taken = true;
    return;
  }
  const bool brace = t.code == LBRACE || t.code == RBRACE;
  if ((brace && !c.initialised) || (t.code == ASSIGN && lineBefore(c, at))) {
    c.runsOn = at;
    c.taken = true;
    c.second = {};
    return;
  }
  tellSecondVariable(c);
  // The first initialiser of a list stands for all of them.
  if (t.code == ASSIGN && !c.initialised) {
    observer->initializer(at);
    c.initialised = true;
  }
}

// Whether a line end stands between the list's keyword and `at`, each byte
// looked through once; only bytes before the current token are read.
bool Declarations::lineBefore(VarCapture& c, std::uint32_t at) const {
  if (!c.crossedLine && at > c.lineChecked)
    c.crossedLine =
        std::memchr(texts_.source().data() + c.lineChecked, '\n', at - c.lineChecked) != nullptr;
  c.lineChecked = std::max(c.lineChecked, at);
  return c.crossedLine;
}

// A second declaration of a name is ignored; it is told of when it would
// have made a difference: another kind, or a structure variable of another
// definition.
void Declarations::noteSecondVariable(VarCapture& c, const Token& name, int kind,
                                      std::uint32_t sdefIndex) const {
  const auto first = firstVar_.find(name.text);
  if (first == firstVar_.end()) return;
  const StoredVar& earlier = vars_[*first];
  const int earlierKind = SIMPLE + static_cast<int>(earlier.kind);
  const bool structure = kind == STRUCTVAR || kind == STRUCTPTR;
  if (earlierKind == kind && (!structure || earlier.sdefIndex == sdefIndex)) return;
  c.second = name.text;
  c.secondFirst = texts_.sourceOffset(earlier.name);
  c.secondKind = earlierKind;
}

void Declarations::tellSecondVariable(VarCapture& c) const {
  if (c.second.empty()) return;
  observer->secondDeclaration(static_cast<std::uint32_t>(c.second.data() - texts_.source().data()),
                              c.secondFirst, c.second, c.secondKind);
  c.second = {};
}

// A definition of a name that a completed one has already; names that are
// no word (an unnamed definition takes its "{" as its name) are left alone.
void Declarations::tellSecondDefinition() {
  const StoredDef& record = openRecord();
  const std::string_view name = texts_[record.name];
  if (!startsWord(name)) return;
  const auto first = firstDef_.find(name);
  if (first == firstDef_.end()) return;
  observer->secondDeclaration(record.word, defs_[*first].word, name, 0);
}

}  // namespace aliasclasses
