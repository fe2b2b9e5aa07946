// JSON written as it is made: containers opened and closed one at a time,
// each scalar written where it stands, so that a document never has to be
// held whole. It is the one writer of JSON: the --json document (laid out
// as nlohmann's dump(2) lays it out), the page's data and the language
// server's messages (compact, as dump() writes them), each with the
// escaping of its strings that its reader needs.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string_view>
#include <vector>

#include "aliasclasses/ids.h"
#include "text/text_out.h"

namespace aliasclasses {

// The inside of a JSON string for valid UTF-8 `text`, escaped as dump()
// escapes it, written a run of plain bytes at a time.
void putJsonEscaped(std::string_view text, TextOut& out);

// How a writer lays out what it writes, and how it writes the inside of a
// string: `escape` takes the text, any bytes, and writes it escaped.
struct JsonStyle {
  bool indented;  // dump(2)'s lines and indents, ": " after a key; else dump()'s compact form
  void (*escape)(std::string_view text, TextOut& out);
};
inline constexpr JsonStyle kDocumentStyle{true, putJsonEscaped};

class JsonStream {
 public:
  explicit JsonStream(TextOut& out, JsonStyle style = kDocumentStyle) : out_(out), style_(style) {}
  JsonStream(const JsonStream&) = delete;
  JsonStream& operator=(const JsonStream&) = delete;

  // A container starts as an element of the enclosing array, after a key, or
  // as the document; close() ends the innermost one, "{}" or "[]" if nothing
  // went into it.
  void openObject() { open('{', true); }
  void openArray() { open('[', false); }
  void close();

  // The key of the next value, inside an object.
  void key(std::string_view name);
  // Scalars, in the bytes dump() gives them.
  template <std::integral N>
  void number(N n) {
    beginValue();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out_.put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  template <class Tag>
  void number(Id<Tag> id) {
    number(id.value());
  }
  void boolean(bool b);
  void null();
  // A string of valid UTF-8, escaped as dump() escapes it.
  void string(std::string_view text);
  // The same made of pieces: the string opened, each piece escaped into
  // it, the string closed.
  void openString();
  void stringPiece(std::string_view text);
  void closeString();
  // Bytes that need no escaping, written into the open string as they are.
  void rawPiece(std::string_view bytes) { out_.put(bytes); }

 private:
  struct Level {
    bool object;
    bool empty = true;
  };

  void open(char bracket, bool object);
  void beginValue();
  void putString(std::string_view text);
  // What goes before a value or a key: nothing after a key or at the top,
  // otherwise the comma if needed and a new line indented to the depth.
  void beginEntry();
  void newLine(std::size_t depth);
  // Whether a value may come next: after a key, in an array, or as the document.
  bool takesValue() const { return afterKey_ || levels_.empty() || !levels_.back().object; }

  TextOut& out_;
  JsonStyle style_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace aliasclasses
