// Declaration capture: structure definitions with their fields, and declared
// variables with their kinds. Each capture is a resumable state that the
// token stream feeds one pulled token at a time, so captures nest inside one
// another as deep as the input says without using the call stack.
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

#include "observer.h"
#include "text_hash.h"
#include "text_store.h"
#include "tokens.h"

namespace aliasclasses {

// A declared variable, or a field of a structure definition.
struct VarRecord {
  std::string_view name;
  int kind = 0;
  int sdefIndex = 0;             // for the structure kinds: the definition found when stored
  std::uint32_t offset = kNone;  // where its name stands in the input, if it does
};

class Declarations;

// Records of the tables, numbered from 0, made on demand: what a table
// accessor gives. `Make` makes record i of the range.
template <class Record, Record (Declarations::*Make)(std::uint32_t) const>
class Records {
 public:
  class Iterator {
   public:
    using value_type = Record;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const Records* r, std::uint32_t i) : records_(r), i_(i) {}
    Record operator*() const { return (*records_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) { return Iterator(records_, i_++); }
    bool operator==(const Iterator& o) const { return i_ == o.i_; }

   private:
    const Records* records_ = nullptr;
    std::uint32_t i_ = 0;
  };

  Records() = default;
  Records(const Declarations* d, std::uint32_t first, std::uint32_t count)
      : d_(d), first_(first), count_(count) {}
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Record operator[](std::size_t i) const {
    return (d_->*Make)(first_ + static_cast<std::uint32_t>(i));
  }
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, count_); }

 private:
  const Declarations* d_ = nullptr;
  std::uint32_t first_ = 0, count_ = 0;
};

struct StructDef;

// The state of one declaration list being captured (one storevars call).
struct VarCapture {
  std::string_view structName;
  bool firstIdentifier = true;
  bool pointer = false;
  bool structure = false;
  // Kept only for an observer: whether an "=" came (an initialiser),
  // whether it has run on and then taken a token, and whether a line end
  // stands between its keyword and the last "=" looked at.
  bool initialised = false;
  bool taken = false;
  bool crossedLine = false;
  std::string_view keyword;       // its type keyword
  std::uint32_t runsOn = kNone;   // the first ")", brace or "=" it runs on over
  std::uint32_t lineChecked = 0;  // how far it has been looked through for a line end
  // A name declared again, told at the next token unless the list runs on
  // there (the name then begins the statement it takes in): the name, and
  // the place and kind of its first declaration.
  std::string_view second;
  std::uint32_t secondFirst = 0;
  int secondKind = 0;
};

// The state of one structure definition being captured (one storestructdef call).
struct DefCapture {
  enum Step : std::uint8_t { Name, Discard, Body, AfterInt, AfterStar };
  Step step = Name;
  bool told = false;       // whether what follows its name was told of, for an observer
  std::uint32_t word = 0;  // the offset of its "struct"
  TextStore::Ref name;     // its name
};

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

  // The parts of variable `v` and of definition `d` (a definition never
  // stored has no fields), without making whole records.
  int kindOf(std::uint32_t v) const { return SIMPLE + static_cast<int>(vars_[v].kind); }
  int sdefIndexOf(std::uint32_t v) const { return static_cast<int>(vars_[v].sdefIndex); }
  std::uint32_t fieldCount(int d) const;
  std::string_view fieldName(int d, std::uint32_t f) const;
  // The word number that the field's token came with (kWordNotLooked or kNone when none).
  std::uint32_t fieldWord(int d, std::uint32_t f) const;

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
  void passedOver(const DefCapture& c, const Token& t) const;
  void watchList(VarCapture& c, const Token& t) const;
  bool lineBefore(VarCapture& c, std::uint32_t at) const;
  void noteSecondVariable(VarCapture& c, const Token& name, int kind,
                          std::uint32_t sdefIndex) const;
  void tellSecondVariable(VarCapture& c) const;
  void tellSecondDefinition();

  TextStore texts_;
  std::vector<StoredDef> defs_;
  std::vector<StoredField> fields_;  // of every definition, in definition order
  int isdef_ = 0;
  std::deque<StoredVar> vars_;  // a deque: no copy of a large table as it grows
  ByText<Declarations, &Declarations::definitionName>::Set firstDef_{0, {this}, {this}};
  ByText<Declarations, &Declarations::variableName>::Set firstVar_{0, {this}, {this}};
};

struct StructDef {
  std::string_view name;
  Records<VarRecord, &Declarations::field> fields;  // nfields is fields.size()
  std::uint32_t offset = kNone;  // where its "struct" (or first token) stands in the input
};

}  // namespace aliasclasses
