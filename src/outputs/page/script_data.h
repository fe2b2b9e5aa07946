// The page's data for its script: compact JSON in the bytes the JSON
// library's dump() gives, written a value at a time so that none is held
// whole, its strings safe inside a <script> element.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "aliasclasses/none.h"
#include "outputs/json_stream.h"
#include "outputs/page/escape.h"
#include "text/text_escape.h"
#include "text/text_out.h"

namespace aliasclasses::htmlpage {

// A printable ASCII byte that neither the page's view nor a JSON string in
// a <script> element writes otherwise: one unit, one column. A run of them
// ends at any byte of a UTF-8 sequence, so it never cuts one.
inline bool isPlainByte(char ch) {
  return ch >= 0x20 && ch < 0x7F && ch != '<' && ch != '>' && ch != '&' && ch != '"' && ch != '\\';
}

// Calls plain(run) for the runs of plain bytes of `text` and other(run) for
// the runs between them.
template <class Plain, class Other>
void forEachPlainRun(std::string_view text, Plain&& plain, Other&& other) {
  while (!text.empty()) {
    std::size_t n = 0;
    while (n < text.size() && isPlainByte(text[n])) ++n;
    if (n > 0) {
      plain(text.substr(0, n));
    } else {
      while (n < text.size() && !isPlainByte(text[n])) ++n;
      other(text.substr(0, n));
    }
    text.remove_prefix(n);
  }
}

// The inside of a string of the page's data: texts from the input may hold
// any bytes, and those that do not form UTF-8 are shown as \xHH; the rest is
// escaped as dump() escapes it, and made safe inside a <script> element.
inline void putScriptString(std::string_view text, TextOut& out) {
  forEachPlainRun(
      text, [&out](std::string_view run) { out.put(run); },
      [&out](std::string_view run) {
        forEachValidUtf8Piece(run, [&out](std::string_view piece) { putScriptSafe(piece, out); });
      });
}

// The page's data is written by the one JSON writer, compact, in the bytes
// the JSON library's dump() gives, with the strings above.
inline constexpr JsonStyle kScriptStyle{false, putScriptString};
using ScriptData = JsonStream;

// An index, or -1 for none.
inline void putIndex(ScriptData& out, std::uint32_t i) { out.number(i == kNone ? -1 : std::int64_t{i}); }

// The page's long lists of numbers (the places, the relations, the joins):
// a string of whole numbers each followed by a comma, a 0 as nothing
// before its comma. Most of them are written as the difference from a
// number before, which is small where the ids are not, and the script
// reads them a character at a time into typed arrays.
class NumberString {
 public:
  explicit NumberString(ScriptData& out) : out_(out) { out_.openString(); }
  NumberString(const NumberString&) = delete;
  NumberString& operator=(const NumberString&) = delete;

  // The numbers of one record go out as one piece.
  template <std::size_t N>
  void put(const std::int64_t (&numbers)[N]) {
    char digits[N * 24];
    char* end = digits;
    for (const std::int64_t n : numbers) {
      if (n != 0) end = std::to_chars(end, digits + sizeof digits - 1, n).ptr;
      *end++ = ',';
    }
    out_.rawPiece(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  void close() { out_.closeString(); }

 private:
  ScriptData& out_;
};

}  // namespace aliasclasses::htmlpage
