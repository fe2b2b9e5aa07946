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
#include "declarations.h"

namespace aliasclasses {

namespace {
const StructDef kEmptyDefinition;
}

VarCapture Declarations::startVars(const Token& keyword) const {
  VarCapture c;
  c.structure = keyword.text == "struct";
  return c;
}

bool Declarations::storevars(VarCapture& c, const Token& t, int& retval) {
  retval = t.code;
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

void Declarations::storeVariable(const VarCapture& c, const Token& name) {
  VarRecord v{name.text, c.pointer ? POINTER : SIMPLE, 0, name.pos};
  if (c.structure) {
    v.kind = c.pointer ? STRUCTPTR : STRUCTVAR;
    v.sdefIndex = searchstructdef(c.structName);
  }
  firstVar_.try_emplace(v.name, static_cast<int>(vartable_.size()));
  vartable_.push_back(v);
}

DefCapture Declarations::startDefinition(const Token& structWord) {
  instruct = true;
  openRecord().pos = structWord.pos;
  return DefCapture{};
}

bool Declarations::storestructdef(DefCapture& c, const Token& t) {
  if (t.code == END) return completeDefinition();
  switch (c.step) {
    case DefCapture::Name:
      openRecord().name = t.text;
      openRecord().fields.clear();
      c.step = DefCapture::Discard;
      return false;
    case DefCapture::Discard:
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
      if (t.code == ID) addField(SIMPLE, t);
      return endPass(c, t);
    case DefCapture::AfterStar:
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
  openRecord().fields.push_back(VarRecord{name.text, kind, 0, name.pos});
}

bool Declarations::completeDefinition() {
  StructDef& done = openRecord();
  firstDef_.try_emplace(done.name, isdef_);
  ++isdef_;
  instruct = false;
  return true;
}

StructDef& Declarations::openRecord() {
  if (sdef_.size() <= static_cast<size_t>(isdef_)) sdef_.resize(static_cast<size_t>(isdef_) + 1);
  return sdef_[static_cast<size_t>(isdef_)];
}

int Declarations::searchstructdef(std::string_view name) const {
  auto it = firstDef_.find(name);
  return it == firstDef_.end() ? isdef_ : it->second;
}

int Declarations::firstVariable(std::string_view name) const {
  auto it = firstVar_.find(name);
  return it == firstVar_.end() ? -1 : it->second;
}

int Declarations::getType(std::string_view name) const {
  const int v = firstVariable(name);
  return v < 0 ? NOTFOUND : vartable_[static_cast<size_t>(v)].kind;
}

int Declarations::getSdef(std::string_view name) const {
  const int v = firstVariable(name);
  return v < 0 ? NOTFOUND : vartable_[static_cast<size_t>(v)].sdefIndex;
}

const StructDef& Declarations::definition(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= sdef_.size()) return kEmptyDefinition;
  return sdef_[static_cast<size_t>(index)];
}

}  // namespace aliasclasses
