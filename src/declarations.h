// Declaration capture: structure definitions with their fields, and declared
// variables with their kinds. Each capture is a resumable state that the
// token stream feeds one pulled token at a time, so captures nest inside one
// another as deep as the input says without using the call stack.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "absl/container/flat_hash_map.h"
#include "tokens.h"

namespace aliasclasses {

// A declared variable, or a field of a structure definition.
struct VarRecord {
  std::string_view name;
  int kind = 0;
  int sdefIndex = 0;  // for the structure kinds: the definition found when stored
  Position pos;
};

struct StructDef {
  std::string_view name;
  std::vector<VarRecord> fields;  // nfields is fields.size()
  Position pos;
};

// The state of one declaration list being captured (one storevars call).
struct VarCapture {
  std::string_view structName;
  bool firstIdentifier = true;
  bool pointer = false;
  bool structure = false;
};

// The state of one structure definition being captured (one storestructdef call).
struct DefCapture {
  enum Step : std::uint8_t { Name, Discard, Body, AfterInt, AfterStar };
  Step step = Name;
};

class Declarations {
 public:
  // Starts a declaration list after the type keyword `keyword`.
  VarCapture startVars(const Token& keyword) const;
  // Feeds one pulled token to a declaration list; `retval` takes its code.
  // True when the list has ended (at its ";" or at the end of input).
  bool storevars(VarCapture& c, const Token& t, int& retval);

  // Starts a structure definition at the word "struct".
  DefCapture startDefinition(const Token& structWord);
  // Feeds one pulled token to a definition; true when it has ended (at its
  // "}" or at the end of input), and the definition is then counted.
  bool storestructdef(DefCapture& c, const Token& t);

  // The first completed definition named `name`, else the count of completed ones.
  int searchstructdef(std::string_view name) const;
  // The kind, or the definition index, of the first variable named `name`; else NOTFOUND.
  int getType(std::string_view name) const;
  int getSdef(std::string_view name) const;
  // The index of the first variable named `name`, or -1.
  int firstVariable(std::string_view name) const;

  // The definition stored at `index`; one never stored reads as empty.
  const StructDef& definition(int index) const;

  bool instruct = false;
  const std::vector<StructDef>& sdef() const { return sdef_; }
  int isdef() const { return isdef_; }
  const std::vector<VarRecord>& vartable() const { return vartable_; }

 private:
  StructDef& openRecord();
  void addField(int kind, const Token& name);
  bool endPass(DefCapture& c, const Token& last);
  bool completeDefinition();
  void storeVariable(const VarCapture& c, const Token& name);

  std::vector<StructDef> sdef_;
  int isdef_ = 0;
  std::vector<VarRecord> vartable_;
  absl::flat_hash_map<std::string_view, int> firstDef_;
  absl::flat_hash_map<std::string_view, int> firstVar_;
};

}  // namespace aliasclasses
