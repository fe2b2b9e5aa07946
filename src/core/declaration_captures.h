// The state of a declaration list and of a structure definition while the
// token stream feeds them: each capture is resumable, so captures nest
// inside one another as deep as the input says without using the call stack.
#pragma once

#include <cstdint>
#include <string_view>

#include "aliasclasses/none.h"
#include "text/text_store.h"

namespace aliasclasses {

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
  bool afterStruct = false;  // whether the last token was a "struct", for an observer
  std::uint32_t word = 0;  // the offset of its "struct"
  TextStore::Ref name;     // its name
};

}  // namespace aliasclasses
