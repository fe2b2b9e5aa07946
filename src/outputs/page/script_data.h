// The page's data for its script: compact JSON in the bytes the JSON
// library's dump() gives, written a value at a time so that none is held
// whole, its strings safe inside a <script> element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "aliasclasses/none.h"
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

// The data as one compact JSON object, in the bytes the JSON library's
// dump() gives, written a value at a time so that none is held whole.
class ScriptData {
 public:
  explicit ScriptData(TextOut& out) : out_(out) {}
  void open(char bracket) {
    separate();
    out_.put(std::string_view(&bracket, 1));
    first_ = true;
  }
  void close(char bracket) {
    out_.put(std::string_view(&bracket, 1));
    first_ = false;
  }
  void key(std::string_view name) {
    string(name);
    out_.put(":");
    first_ = true;
  }
  void number(std::int64_t n) {
    separate();
    out_.put(std::to_string(n));
  }
  void index(std::uint32_t i) { number(i == kNone ? -1 : std::int64_t{i}); }
  // Texts from the input may hold any bytes: those that do not form UTF-8 are
  // shown as \xHH. A string may be made of pieces, each written as it comes.
  void string(std::string_view text) {
    openString();
    stringPiece(text);
    closeString();
  }
  void openString() {
    separate();
    out_.put("\"");
  }
  void stringPiece(std::string_view text) {
    forEachPlainRun(
        text, [this](std::string_view run) { out_.put(run); },
        [this](std::string_view run) {
          forEachValidUtf8Piece(run, [this](std::string_view piece) { putScriptSafe(piece, out_); });
        });
  }
  void closeString() { out_.put("\""); }
  // Bytes that need no escaping inside a string (digits, signs and commas).
  void plain(std::string_view bytes) { out_.put(bytes); }

 private:
  void separate() {
    if (!first_) out_.put(",");
    first_ = false;
  }
  TextOut& out_;
  bool first_ = true;
};

}  // namespace aliasclasses::htmlpage
