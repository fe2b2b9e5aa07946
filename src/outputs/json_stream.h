// A JSON document written as it is made: containers opened and closed one at
// a time, each scalar written where it stands, in exactly the bytes that
// nlohmann's dump(2) gives for the whole document, so that the document never
// has to be held whole.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "text/text_out.h"

namespace aliasclasses {

// The inside of a JSON string for valid UTF-8 `text`, escaped as dump()
// escapes it, written a run of plain bytes at a time.
void putJsonEscaped(std::string_view text, TextOut& out);

class JsonStream {
 public:
  explicit JsonStream(TextOut& out) : out_(out) {}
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
  void number(std::uint64_t n);
  void boolean(bool b);
  void null();
  // A string of valid UTF-8, escaped as dump() escapes it.
  void string(std::string_view text);
  // The same made of pieces: the string opened, each piece escaped into
  // it, the string closed.
  void openString();
  void stringPiece(std::string_view text);
  void closeString();

 private:
  struct Level {
    bool object;
    bool empty = true;
  };

  void open(char bracket, bool object);
  void putString(std::string_view text);
  // What goes before a value or a key: nothing after a key or at the top,
  // otherwise the comma if needed and a new line indented to the depth.
  void beginEntry();
  void newLine(std::size_t depth);
  // Whether a value may come next: after a key, in an array, or as the document.
  bool takesValue() const { return afterKey_ || levels_.empty() || !levels_.back().object; }

  TextOut& out_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace aliasclasses
