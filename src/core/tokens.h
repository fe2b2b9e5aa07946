// Token codes, kind codes and the token record shared by every stage.
#pragma once

#include "aliasclasses/none.h"

#include <cstdint>
#include <string_view>

namespace aliasclasses {

// The codes a capture receives. 0 is the end of input.
enum TokenCode : int {
  END = 0,
  ID = 300,
  ARROW = 301,
  DOT = 302,
  AMP = 303,
  STAR = 304,
  ASSIGN = 305,
  CMTEND = 306,
  NUM = 307,
  SEMI = 308,
  TYPEKW = 309,
  LBRACE = 310,
  RBRACE = 311,
  // Only the scanner and the token stream see these two: a comment opening
  // and the word "struct" that starts a structure definition.
  CMTOPEN = 320,
  STRUCTDEF = 321,
  // Only when an observer asks: a run of bytes that no rule takes but that
  // a name could hold ("_", bytes of 128 and above).
  SKIPPED = 322,
  // Only when an observer asks: a byte that no rule takes but that tells of
  // a habit of C: the first "/" of "//", a ")", or a quote mark.
  NOTED = 323,
};

// Kinds of declared variables and of structure fields.
enum Kind : int {
  SIMPLE = 401,
  POINTER = 402,
  STRUCTVAR = 403,
  STRUCTPTR = 404,
};

// The word number of a name whose word was not looked up; a token that is
// no word has kNone.
inline constexpr std::uint32_t kWordNotLooked = kNone - 1;

// One token: its code and its text, a view of the input buffer valid for
// the whole analysis, whose place in the buffer is the token's offset. The
// end of input is an empty view at the end of the input. A name comes with
// its word number when the scanner numbers words.
struct Token {
  int code = END;
  std::string_view text;
  std::uint32_t word = kWordNotLooked;
};

inline bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The bytes of a name or a number, as the token rules take them.
inline bool isLetterOrDigit(char c) { return isLetter(c) || isDigit(c); }
// Whether a text starts with a letter: a token that does is a word as a whole.
inline bool startsWord(std::string_view text) { return !text.empty() && isLetter(text[0]); }

// One token as the scanner's rules record it, a batch at a time: its code,
// where its text stands, and its word number.
struct PackedToken {
  std::uint32_t offset;
  std::uint32_t length;
  std::int32_t code;
  std::uint32_t word;
};

}  // namespace aliasclasses
