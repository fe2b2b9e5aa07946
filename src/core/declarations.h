// Declaration capture: structure definitions with their fields, and declared
// variables with their kinds, fed one pulled token at a time by the token
// stream through the captures of declaration_captures.h.
//
// The tables keep each name as an offset into the scanned input, so a
// declaration costs twelve bytes however long its name; the records below
// are made on demand from that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "core/declaration_captures.h"
#include "core/declaration_records.h"
#include "core/observer.h"
#include "text/text_hash.h"
#include "text/text_store.h"
#include "core/tokens.h"

namespace aliasclasses {

struct StructDef;

class Declarations {
 public:
  Declarations() = default;
  // The name indexes refer to their owner.
  Declarations(const Declarations&) = delete;
  Declarations& operator=(const Declarations&) = delete;

  // The input that token texts are views of. Called once, before any
  // token is fed; a token from elsewhere is copied and has no position.
  void attach(std::string_view source);
  // Frees every table, once the scan is over and nothing reads them.
  void release();

  // Starts a declaration list after the type keyword `keyword`.
  VarCapture startVars(const Token& keyword) const;
  // Feeds one pulled token to a declaration list; `retval` takes its code.
  // True when the list has ended (at its ";" or at the end of input).
  bool storevars(VarCapture& c, const Token& t, int& retval);

  // Starts a structure definition at the word "struct".
  DefCapture startDefinition(const Token& structWord);
  // For an observer: a ")" that a declaration list takes (no token of its
  // own); a "struct" that begins a definition inside `outer`; the name of
  // a definition.
  void ranOver(VarCapture& c, const Token& parenthesis) const;
  void nestedDefinition(DefCapture& outer, const Token& structWord) const;
  // A list that a type keyword inside it ends, as far as it is watched: the
  // list it begins takes its place.
  void listNested(VarCapture& c) const { tellSecondVariable(c); }
  std::string_view nameOf(const DefCapture& c) const { return texts_[c.name]; }
  // Feeds one pulled token to a definition; true when it has ended (at its
  // "}" or at the end of input), and the definition is then counted.
  bool storestructdef(DefCapture& c, const Token& t);

  // The first completed definition named `name`, else the count of completed ones.
  int searchstructdef(std::string_view name) const;
  // The index of the first variable named `name`, or kNone.
  std::uint32_t firstVariable(std::string_view name) const;
  // The variables declared so far.
  std::uint32_t variableCount() const { return static_cast<std::uint32_t>(vars_.size()); }

  // The parts of variable `v` and of definition `d` (a definition never
  // stored has no fields), without making whole records.
  int kindOf(std::uint32_t v) const { return SIMPLE + static_cast<int>(vars_[v].kind); }
  int sdefIndexOf(std::uint32_t v) const { return static_cast<int>(vars_[v].sdefIndex); }
  std::uint32_t fieldCount(int d) const;
  std::string_view fieldName(int d, std::uint32_t f) const;
  // The word number that the field's token came with (kWordNotLooked or kNone when none).
  std::uint32_t fieldWord(int d, std::uint32_t f) const;
  // Where field f of definition d stands among the fields of every definition.
  std::uint32_t fieldIndex(int d, std::uint32_t f) const;

  // Whole records, by number in their tables.
  VarRecord variable(std::uint32_t v) const;
  VarRecord field(std::uint32_t f) const;
  StructDef definitionAt(std::uint32_t d) const;

  // Whether a definition is being captured: type keywords are then fields.
  bool instruct = false;
  // Told about every structure variable declared before its structure has a
  // completed definition, and every definition whose name no "{" follows,
  // when set.
  Observer* observer = nullptr;
  // Every definition record, the one being filled included.
  Records<StructDef, &Declarations::definitionAt> sdef() const;
  // The count of completed definitions; the record being filled is the one at this index.
  int isdef() const { return isdef_; }
  // Every declared variable, in declaration order.
  Records<VarRecord, &Declarations::variable> vartable() const;
  // Texts by number, for the name indexes.
  std::string_view variableName(std::uint32_t v) const { return texts_[vars_[v].name]; }
  std::string_view definitionName(std::uint32_t d) const { return texts_[defs_[d].name]; }

 private:
  struct StoredVar {
    TextStore::Ref name;
    std::uint32_t kind : 2;  // a Kind less SIMPLE
    std::uint32_t sdefIndex : 30;
  };
  struct StoredField {
    TextStore::Ref name;
    std::uint32_t word;  // the word number its token came with
    bool pointer;
  };
  struct StoredDef {
    TextStore::Ref name;
    std::uint32_t word;  // offset of its "struct" (or, for a record no "struct" opened, of its
                         // first token), or kNone until it has one
    std::uint32_t firstField;  // its fields run from here to the next definition's first
  };

  StoredDef& openRecord();
  void addField(int kind, const Token& name);
  bool endPass(DefCapture& c, const Token& last);
  bool completeDefinition();
  void storeVariable(VarCapture& c, const Token& name);
  std::uint32_t fieldsEnd(std::uint32_t d) const;
  std::uint32_t offsetOf(const Token& t) const;
  void watchField(DefCapture& c, const Token& t, bool afterStar) const;
  void passedOver(const DefCapture& c, const Token& t) const;
  void watchList(VarCapture& c, const Token& t) const;
  bool lineBefore(VarCapture& c, std::uint32_t at) const;
  void noteSecondVariable(VarCapture& c, const Token& name, int kind,
                          std::uint32_t sdefIndex) const;
  void tellSecondVariable(VarCapture& c) const;
  void tellSecondDefinition();

  TextStore texts_;
  // Deques, as the variables below: definitions nested a million deep
  // make tables that are copied whole as a vector grows.
  std::deque<StoredDef> defs_;
  std::deque<StoredField> fields_;  // of every definition, in definition order
  int isdef_ = 0;
  std::deque<StoredVar> vars_;  // a deque: no copy of a large table as it grows
  ByText<Declarations, &Declarations::definitionName>::Set firstDef_{0, {this}, {this}};
  ByText<Declarations, &Declarations::variableName>::Set firstVar_{0, {this}, {this}};
};

// A structure definition as its table accessor makes it.
struct StructDef {
  std::string_view name;
  Records<VarRecord, &Declarations::field> fields;  // nfields is fields.size()
  std::uint32_t offset = kNone;  // where its "struct" (or first token) stands in the input
};

}  // namespace aliasclasses
