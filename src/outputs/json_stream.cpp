// The streamed JSON layout, as dump(2) lays out a document: every entry of a
// non-empty container on a line of its own, indented two spaces a level, the
// closing bracket back at the container's depth, ": " after a key; or, in
// the compact style, as dump() does: no space, no line.
#include "outputs/json_stream.h"

#include <algorithm>
#include <cassert>

#include "text/text_escape.h"

namespace aliasclasses {

namespace {

constexpr int kIndent = 2;
constexpr std::string_view kSpaces =
    "                                                                ";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// What a byte that JSON cannot hold as it is becomes: the quote, the
// backslash and the control characters, in the short forms where JSON has
// them, else as \u00hh.
struct Escape {
  explicit Escape(unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    chars[0] = '\\';
    const char* shortForm = nullptr;
    switch (c) {
      case '"':
        shortForm = "\"";
        break;
      case '\\':
        shortForm = "\\";
        break;
      case '\b':
        shortForm = "b";
        break;
      case '\f':
        shortForm = "f";
        break;
      case '\n':
        shortForm = "n";
        break;
      case '\r':
        shortForm = "r";
        break;
      case '\t':
        shortForm = "t";
        break;
    }
    if (shortForm) {
      chars[1] = *shortForm;
      size = 2;
      return;
    }
    chars[1] = 'u', chars[2] = '0', chars[3] = '0';
    chars[4] = kHex[c >> 4], chars[5] = kHex[c & 15];
    size = 6;
  }
  std::string_view text() const { return {chars, size}; }
  char chars[6];
  std::size_t size;
};

bool plainInJson(unsigned char c) { return c >= 0x20 && c != '"' && c != '\\'; }

// Calls put(piece) for the pieces of `text` escaped as dump() escapes it:
// runs of plain bytes as views of it, in between the escapes; where
// `replacing`, each ill-formed run of bytes as U+FFFD.
template <class Put>
void forEachJsonPiece(std::string_view text, bool replacing, Put&& put) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80 ? plainInJson(c) : !replacing) {
      ++i;
      continue;
    }
    std::size_t n = 1;
    if (c >= 0x80) {
      n = utf8SequenceLength(text.substr(i));
      if (n > 0) {
        i += n;
        continue;
      }
      n = illFormedUtf8Length(text.substr(i));
    }
    if (i > plain) put(text.substr(plain, i - plain));
    if (c >= 0x80) {
      put(kReplacement);
    } else {
      const Escape e(c);
      put(e.text());
    }
    i += n;
    plain = i;
  }
  if (text.size() > plain) put(text.substr(plain));
}

}  // namespace

// Written a run of plain bytes at a time: a string may be as long as the input.
void putJsonEscaped(std::string_view text, TextOut& out) {
  forEachJsonPiece(text, false, [&out](std::string_view piece) { out.put(piece); });
}

void putJsonReplacing(std::string_view text, TextOut& out) {
  forEachJsonPiece(text, true, [&out](std::string_view piece) { out.put(piece); });
}

void JsonStream::flush() {
  if (!at_) return;
  out_.took(at_);
  at_ = end_ = nullptr;
}

void JsonStream::moreRoom(std::size_t n) {
  flush();
  at_ = out_.window(n);
  end_ = out_.windowEnd();
}

void JsonStream::deeper() { levels_.resize(2 * depth_ + 8); }

void JsonStream::putLong(std::string_view s) {
  flush();
  out_.put(s);
}

void JsonStream::newLine(std::size_t depth) {
  put('\n');
  for (std::size_t n = depth * kIndent; n > 0;) {
    const std::size_t chunk = std::min(n, kSpaces.size());
    put(kSpaces.substr(0, chunk));
    n -= chunk;
  }
}

void JsonStream::anyKey(std::string_view name) {
  if (std::all_of(name.begin(), name.end(), JsonKey::plainByte)) {
    put('"');
    put(name);
    put('"');
  } else {
    putString(name);
  }
  put(':');
  if (style_.indented) put(' ');
}

void JsonStream::boolean(bool b) {
  beginValue();
  put(b ? std::string_view("true") : std::string_view("false"));
  ended();
}

void JsonStream::null() {
  beginValue();
  put(std::string_view("null"));
  ended();
}

void JsonStream::string(std::string_view text) {
  beginValue();
  putString(text);
  ended();
}

void JsonStream::written(std::string_view json) {
  beginValue();
  put(json);
  ended();
}

// The two escapings of this file are written into the window; another
// style's goes to a file's output once the window is given back (which
// costs nothing there), and to a string's through a text of its own, so
// that the string is not grown anew for every string of the document.
void JsonStream::escaped(std::string_view text) {
  if (style_.escape == putJsonEscaped || style_.escape == putJsonReplacing) {
    forEachJsonPiece(text, style_.escape == putJsonReplacing,
                     [this](std::string_view piece) { put(piece); });
    return;
  }
  if (out_.cheapWindows()) {
    flush();
    style_.escape(text, out_);
    return;
  }
  scratch_.clear();
  {
    TextOut scratch(scratch_);
    style_.escape(text, scratch);
  }
  put(scratch_);
}

void JsonStream::putString(std::string_view text) {
  put('"');
  escaped(text);
  put('"');
}

void JsonStream::openString() {
  beginValue();
  put('"');
}

void JsonStream::stringPiece(std::string_view text) { escaped(text); }

void JsonStream::closeString() {
  put('"');
  ended();
}

}  // namespace aliasclasses
