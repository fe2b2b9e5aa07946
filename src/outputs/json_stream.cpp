// The streamed JSON layout, as dump(2) lays out a document: every entry of a
// non-empty container on a line of its own, indented two spaces a level, the
// closing bracket back at the container's depth, ": " after a key; or, in
// the compact style, as dump() does: no space, no line.
#include "outputs/json_stream.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <string>

namespace aliasclasses {

namespace {

constexpr int kIndent = 2;
constexpr std::string_view kSpaces =
    "                                                                ";

}  // namespace

void JsonStream::newLine(std::size_t depth) {
  out_.put('\n');
  for (std::size_t n = depth * kIndent; n > 0;) {
    const std::size_t chunk = std::min(n, kSpaces.size());
    out_.put(kSpaces.substr(0, chunk));
    n -= chunk;
  }
}

void JsonStream::beginEntry() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.empty) out_.put(',');
  level.empty = false;
  if (style_.indented) newLine(levels_.size());
}

void JsonStream::beginValue() {
  assert(takesValue());
  beginEntry();
}

void JsonStream::open(char bracket, bool object) {
  assert(takesValue());
  beginEntry();
  out_.put(bracket);
  levels_.push_back({object});
}

void JsonStream::close() {
  assert(!levels_.empty() && !afterKey_);
  const Level level = levels_.back();
  levels_.pop_back();
  if (!level.empty && style_.indented) newLine(levels_.size());
  out_.put(level.object ? '}' : ']');
}

void JsonStream::key(std::string_view name) {
  assert(!levels_.empty() && levels_.back().object && !afterKey_);
  beginEntry();
  // A key is most often a plain name of the program's own, which every
  // style writes as it is.
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '<' && c != '>' && c != '&';
  });
  if (plain) {
    out_.put('"');
    out_.put(name);
    out_.put('"');
  } else {
    putString(name);
  }
  out_.put(':');
  if (style_.indented) out_.put(' ');
  afterKey_ = true;
}

void JsonStream::boolean(bool b) {
  assert(takesValue());
  beginEntry();
  out_.put(b ? "true" : "false");
}

void JsonStream::null() {
  assert(takesValue());
  beginEntry();
  out_.put("null");
}

void JsonStream::string(std::string_view text) {
  assert(takesValue());
  beginEntry();
  putString(text);
}

// As dump() writes a string without forcing ASCII: the quote, the backslash
// and the control characters escaped, the short forms where JSON has them,
// every other byte as it is.
namespace {

std::string escaped(unsigned char c) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
  }
  static constexpr char kHex[] = "0123456789abcdef";
  return {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
}

}  // namespace

// Written a run of plain bytes at a time: a string may be as long as the input.
void putJsonEscaped(std::string_view text, TextOut& out) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.put(text.substr(plain, i - plain));
    out.put(escaped(c));
    plain = i + 1;
  }
  out.put(text.substr(plain));
}

void JsonStream::putString(std::string_view text) {
  out_.put('"');
  style_.escape(text, out_);
  out_.put('"');
}

void JsonStream::openString() {
  assert(takesValue());
  beginEntry();
  out_.put('"');
}

void JsonStream::stringPiece(std::string_view text) { style_.escape(text, out_); }

void JsonStream::closeString() { out_.put('"'); }

// dump(2) lays out a value from column 0, and a new line in its text is
// always one of the layout's, never inside a string (which shows it as \n):
// every line after the first moves right to the depth the value stands at.

}  // namespace aliasclasses
