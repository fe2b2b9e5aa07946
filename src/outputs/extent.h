// How far in the input a text that an output points at reaches: the place
// of a path on a side, the subject of a warning. The page marks the places
// with it, the language server gives them as ranges.
#pragma once

#include <cstddef>
#include <string_view>

#include "aliasclasses/analysis.h"

namespace aliasclasses {

// What of `line` from `start` the side text `side` covers: its characters
// in order, with the bytes between them that the scanner skips (white
// space, "_", "()") taken along; it stops at the first letter or digit that
// differs, and ends on the last character matched. A side that goes on from
// an earlier line (`goingOn`) may start after such bytes too.
struct SideCover {
  std::size_t begin, end;  // the bytes from the first character matched to the last
  std::size_t matched;     // the characters of `side` matched
  bool toLineEnd;          // whether the line ended before a byte stopped it
};
SideCover coverSide(std::string_view line, std::size_t start, std::string_view side, bool goingOn);

// How many bytes of `text` from `start` the side `side` covers, as above.
inline std::size_t sideLength(std::string_view text, std::size_t start, std::string_view side) {
  return coverSide(text, start, side, false).end - start;
}

// How many bytes from w.at the warning names: the number, side, path,
// word, "/*", "*/", "=" or skipped bytes it is about; at least one byte
// while the input goes on there.
std::size_t warningLength(const Result& r, const Result::WarningAt& w);

}  // namespace aliasclasses
