// JSON written as it is made: containers opened and closed one at a time,
// each scalar written where it stands, so that a document never has to be
// held whole. It is the one writer of JSON: the --json document (laid out
// as nlohmann's dump(2) lays it out), the page's data and the language
// server's messages (compact, as dump() writes them), each with the
// escaping of its strings that its reader needs.
//
// It writes straight into a window of the output's memory, which it gives
// back when the top value is complete, at flush() and at the end: a value
// of a dozen small pieces costs one copy per piece, not one call of the
// output's. Nothing else writes to the output while a value is written.
#pragma once

#include <cassert>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "aliasclasses/ids.h"
#include "text/text_out.h"

namespace aliasclasses {

// The inside of a JSON string for valid UTF-8 `text`, escaped as dump()
// escapes it, written a run of plain bytes at a time.
void putJsonEscaped(std::string_view text, TextOut& out);
// The same for any bytes: each longest run that begins a UTF-8 sequence but
// does not end one, and each byte that begins none, is written as U+FFFD, as
// dump() writes them with its replacing error handler.
void putJsonReplacing(std::string_view text, TextOut& out);

// How a writer lays out what it writes, and how it writes the inside of a
// string: `escape` takes the text, any bytes, and writes it escaped.
struct JsonStyle {
  bool indented;  // dump(2)'s lines and indents, ": " after a key; else dump()'s compact form
  void (*escape)(std::string_view text, TextOut& out);
};
inline constexpr JsonStyle kDocumentStyle{true, putJsonEscaped};
// A message of the language server: compact, and valid UTF-8 whatever bytes
// its texts hold.
inline constexpr JsonStyle kMessageStyle{false, putJsonReplacing};

// A key named in the program's text, made into its JSON form when the
// program is compiled: its quotes, its name, the colon and the space of
// the indented style, so that writing it is one copy of a fixed size. A
// name too long for that, or one that needs escaping, is written as any
// other key is.
//
// (Clang 14's link-time optimizer fails on the result of a consteval call,
// as in the module's build: there the form is made by a constexpr
// constructor, which the optimizer folds all the same.)
#if defined(__clang__) && __clang_major__ < 15
#define ALIASCLASSES_KEY_FORM constexpr
#else
#define ALIASCLASSES_KEY_FORM consteval
#endif
class JsonKey {
 public:
  static constexpr std::size_t kLongest = 27;  // the form fills 32 bytes

  template <std::size_t N>
  ALIASCLASSES_KEY_FORM JsonKey(const char (&name)[N]) : name_(name), size_(N - 1) {
    built_ = N - 1 <= kLongest;
    for (std::size_t i = 0; i + 1 < N; ++i)
      built_ = built_ && plainByte(name[i]);
    for (std::size_t i = 0; i < sizeof form_; ++i)
      form_[i] = 0;
    if constexpr (N - 1 <= kLongest) {
      if (!built_) return;
      form_[0] = '"';
      for (std::size_t i = 0; i + 1 < N; ++i)
        form_[i + 1] = name[i];
      form_[N] = '"';
      form_[N + 1] = ':';
      form_[N + 2] = ' ';
    }
  }

  std::string_view name() const { return {name_, size_}; }
  bool built() const { return built_; }
  const char* form() const { return form_; }
  // A byte a key holds as it is in every style: printable ASCII but for
  // the quote, the backslash and what a page's script must not hold.
  static constexpr bool plainByte(char c) {
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '<' && c != '>' && c != '&';
  }

 private:
  const char* name_;
  std::size_t size_;
  bool built_;
  char form_[kLongest + 5];
};

class JsonStream {
 public:
  explicit JsonStream(TextOut& out, JsonStyle style = kDocumentStyle) : out_(out), style_(style) {}
  JsonStream(const JsonStream&) = delete;
  JsonStream& operator=(const JsonStream&) = delete;
  ~JsonStream() { flush(); }

  // A container starts as an element of the enclosing array, after a key, or
  // as the document; close() ends the innermost one, "{}" or "[]" if nothing
  // went into it.
  // (The small steps are inlined where they are called, [[gnu::always_inline]]:
  // an answer of a million entries takes a few dozen of them for each.)
  void openObject() { open('{', true); }
  void openArray() { open('[', false); }
  [[gnu::always_inline]] void close() {
    assert(depth_ > 0 && !afterKey_);
    const Level level = levels_[--depth_];
    if (!level.empty && style_.indented) newLine(depth_);
    put(level.object ? '}' : ']');
    ended();
  }

  // The key of the next value, inside an object: one the program names,
  // or any text (a member of a value read, say).
  [[gnu::always_inline]] void key(const JsonKey& name) {
    assert(depth_ > 0 && levels_[depth_ - 1].object && !afterKey_);
    beginEntry();
    afterKey_ = true;
    if (!name.built()) return anyKey(name.name());
    constexpr std::size_t kForm = JsonKey::kLongest + 5;
    char* const at = room(kForm);
    std::memcpy(at, name.form(), kForm);
    at_ = at + name.name().size() + (style_.indented ? 4 : 3);
  }
  template <class Text>
    requires(!std::is_array_v<Text> && std::convertible_to<const Text&, std::string_view>)
  void key(const Text& name) {
    assert(depth_ > 0 && levels_[depth_ - 1].object && !afterKey_);
    beginEntry();
    afterKey_ = true;
    anyKey(name);
  }
  // Scalars, in the bytes dump() gives them.
  template <std::integral N>
  [[gnu::always_inline]] void number(N n) {
    beginValue();
    char* at = room(kDigits);
    at_ = std::to_chars(at, at + kDigits, n).ptr;
    ended();
  }
  template <class Tag>
  void number(Id<Tag> id) {
    number(id.value());
  }
  // An object of whole numbers, {"line":3,"character":7}: the shape of a
  // position, of which an answer may hold millions, written with one look
  // at the room in the compact style.
  template <std::size_t N, std::integral... Values>
    requires(sizeof...(Values) == N)
  void numbers(const JsonKey (&keys)[N], Values... values) {
    if (style_.indented) {
      openObject();
      std::size_t k = 0;
      ((key(keys[k++]), number(values)), ...);
      return close();
    }
    beginValue();
    char* at = room(N * (JsonKey::kLongest + 4 + kDigits) + 2);
    *at++ = '{';
    std::size_t k = 0;
    const auto member = [&](auto value) {
      if (k > 0) *at++ = ',';
      const JsonKey& name = keys[k++];
      assert(name.built());
      std::memcpy(at, name.form(), JsonKey::kLongest + 5);
      char* const digits = at + name.name().size() + 3;
      at = std::to_chars(digits, digits + kDigits, value).ptr;
    };
    (member(values), ...);
    *at++ = '}';
    at_ = at;
    ended();
  }
  void boolean(bool b);
  void null();
  // A string, escaped as the style escapes it.
  void string(std::string_view text);
  // The same made of pieces: the string opened, each piece escaped into
  // it, the string closed.
  void openString();
  void stringPiece(std::string_view text);
  void closeString();
  // Bytes that need no escaping, written into the open string as they are.
  void rawPiece(std::string_view bytes) { put(bytes); }
  // A value already written as JSON in this style (a string escaped once and
  // written many times, a value a reader gave), put where a value goes.
  void written(std::string_view json);

  // Room ahead in the output for about `n` more bytes, so that a document of
  // a million entries is made in one block rather than by doubling.
  void reserve(std::size_t n) {
    flush();
    out_.reserve(n);
  }
  // Members of the open object already written in the compact style
  // ("a":1,"b":"x"), a piece made once and put in every entry of an answer.
  void writtenMembers(std::string_view members) {
    assert(depth_ > 0 && levels_[depth_ - 1].object && !afterKey_ && !style_.indented);
    beginEntry();
    put(members);
  }
  // What has been written so far goes to the output.
  void flush();

 private:
  struct Level {
    bool object;
    bool empty = true;
  };
  void anyKey(std::string_view name);
  // The most room asked of the output at once, and so the longest piece
  // copied in; a longer one is put as it is.
  static constexpr std::size_t kBuffer = 4096;
  static constexpr std::size_t kDigits = 20;  // the most an integer of 64 bits takes, its sign included

  // Room for `n` more bytes (n at most kBuffer), which the caller fills
  // from the pointer returned and moves at_ past.
  [[gnu::always_inline]] char* room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - at_) < n) moreRoom(n);
    return at_;
  }
  void moreRoom(std::size_t n);
  [[gnu::always_inline]] void put(char c) { *room(1) = c, ++at_; }
  [[gnu::always_inline]] void put(std::string_view s) {
    if (s.size() > kBuffer / 2) return putLong(s);
    std::memcpy(room(s.size()), s.data(), s.size());
    at_ += s.size();
  }
  void putLong(std::string_view s);
  void deeper();
  [[gnu::always_inline]] void open(char bracket, bool object) {
    beginValue();
    put(bracket);
    if (depth_ == levels_.size()) deeper();
    levels_[depth_++] = {object};
  }
  void beginValue() {
    assert(takesValue());
    beginEntry();
  }
  // A value is complete: at the top, the document goes out.
  void ended() {
    if (depth_ == 0) flush();
  }
  void putString(std::string_view text);
  void escaped(std::string_view text);
  // What goes before a value or a key: nothing after a key or at the top,
  // otherwise the comma if needed and, indented, a new line to the depth.
  [[gnu::always_inline]] void beginEntry() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (depth_ == 0) return;
    Level& level = levels_[depth_ - 1];
    if (!level.empty) put(',');
    level.empty = false;
    if (style_.indented) newLine(depth_);
  }
  void newLine(std::size_t depth);
  // Whether a value may come next: after a key, in an array, or as the document.
  bool takesValue() const { return afterKey_ || depth_ == 0 || !levels_[depth_ - 1].object; }

  TextOut& out_;
  JsonStyle style_;
  std::vector<Level> levels_;  // the open containers, levels_[0, depth_)
  std::size_t depth_ = 0;
  bool afterKey_ = false;
  std::string scratch_;  // another style's escaping of a string, for a string's output
  char* at_ = nullptr;   // the window of the output written into, when one is open
  char* end_ = nullptr;
};

}  // namespace aliasclasses
