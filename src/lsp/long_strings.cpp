// Long strings read apart from the rest of a message.
#include "lsp/long_strings.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "lsp/text_positions.h"

namespace aliasclasses::lsp {

using nlohmann::json;

namespace {

// The end of the string whose opening quote is at body[open]: the index
// just after its closing quote, or npos when it has none.
std::size_t stringEnd(std::string_view body, std::size_t open) {
  for (std::size_t i = open + 1; i < body.size(); ++i) {
    if (body[i] == '"') return i + 1;
    if (body[i] == '\\') ++i;
  }
  return std::string_view::npos;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of the four hex digits at s[i], or -1.
long hexUnit(std::string_view s, std::size_t i) {
  if (i + 4 > s.size()) return -1;
  long unit = 0;
  for (std::size_t k = i; k < i + 4; ++k) {
    const int d = hexDigit(s[k]);
    if (d < 0) return -1;
    unit = unit * 16 + d;
  }
  return unit;
}

void putUtf8(unsigned long cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The "\u" escape at s[i] (its backslash), a surrogate pair as one: the
// bytes it takes, or 0 for a lone surrogate or a bad escape.
std::size_t unicodeEscape(std::string_view s, std::size_t i, std::string& out) {
  const long unit = hexUnit(s, i + 2);
  if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return 0;
  if (unit < 0xD800 || unit > 0xDBFF) {
    putUtf8(static_cast<unsigned long>(unit), out);
    return 6;
  }
  if (i + 12 > s.size() || s[i + 6] != '\\' || s[i + 7] != 'u') return 0;
  const long low = hexUnit(s, i + 8);
  if (low < 0xDC00 || low > 0xDFFF) return 0;
  putUtf8(0x10000 + ((static_cast<unsigned long>(unit) - 0xD800) << 10) +
              (static_cast<unsigned long>(low) - 0xDC00),
          out);
  return 12;
}

// The escape at s[i] (its backslash): the bytes it takes, 0 for a bad one.
std::size_t escape(std::string_view s, std::size_t i, std::string& out) {
  if (i + 1 >= s.size()) return 0;
  static constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
  const std::size_t k = kFrom.find(s[i + 1]);
  if (k != std::string_view::npos) {
    out += kTo[k];
    return 2;
  }
  return s[i + 1] == 'u' ? unicodeEscape(s, i, out) : 0;
}

bool plain(char c) {
  return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20 &&
         static_cast<unsigned char>(c) < 0x80;
}

// The bytes of the run of plain characters at s[i] (no quote, backslash,
// control character or byte beyond ASCII), looked at eight at a time: a
// byte's top bit marks it special where it is beyond ASCII, below a space,
// or equal to a quote or a backslash (the lowest mark is always right).
std::size_t plainRun(std::string_view s, std::size_t i) {
  const std::size_t from = i;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kTops = 0x8080808080808080u;
    const auto zero = [](std::uint64_t w) { return (w - kOnes) & ~w; };
    for (; i + 8 <= s.size(); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      const std::uint64_t special =
          (w | ((w - kOnes * 0x20) & ~w) | zero(w ^ (kOnes * '"')) | zero(w ^ (kOnes * '\\'))) &
          kTops;
      if (special != 0) return i - from + static_cast<std::size_t>(std::countr_zero(special) / 8);
    }
  }
  while (i < s.size() && plain(s[i]))
    ++i;
  return i - from;
}

// Reads the string whose opening quote is at body[open] into `out` as the
// library reads it: the index just after its closing quote, or npos where
// the library would refuse it or mend it (or it never ends).
std::size_t decoded(std::string_view body, std::size_t open, std::string& out) {
  for (std::size_t i = open + 1; i < body.size();) {
    const std::size_t run = plainRun(body, i);
    out.append(body, i, run);
    i += run;
    if (i == body.size()) break;
    if (body[i] == '"') return i + 1;
    std::size_t n = 0;
    if (body[i] == '\\') {
      n = escape(body, i, out);
    } else if (static_cast<unsigned char>(body[i]) >= 0x80) {
      n = utf8Sequence(body, i);
      out.append(body, i, n);
    }
    if (n == 0) break;
    i += n;
  }
  return std::string_view::npos;
}

// Builds the value as the library's own parser does (a key given twice
// keeps its last value), but takes the strings read apart, in the order
// of the strings of the body, keys and values alike.
class Builder {
 public:
  Builder(json& root, std::vector<std::pair<std::size_t, std::string>>& apart)
      : root_(root), apart_(apart) {}

  bool null() { return put(nullptr); }
  bool boolean(bool b) { return put(b); }
  bool number_integer(json::number_integer_t n) { return put(n); }
  bool number_unsigned(json::number_unsigned_t n) { return put(n); }
  bool number_float(json::number_float_t n, const std::string&) { return put(n); }
  bool string(std::string& s) {
    take(s);
    return put(std::move(s));
  }
  bool binary(json::binary_t& b) { return put(std::move(b)); }
  bool start_object(std::size_t) {
    open_.push_back(place(json::object()));
    return true;
  }
  bool key(std::string& k) {
    take(k);
    slot_ = &(*open_.back())[k];
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    open_.push_back(place(json::array()));
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

 private:
  // The string read apart for the string that comes now, if it is one.
  void take(std::string& s) {
    if (next_ < apart_.size() && apart_[next_].first == strings_)
      s = std::move(apart_[next_++].second);
    ++strings_;
  }
  json* place(json&& v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    json& top = *open_.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }
  bool put(json&& v) {
    place(std::move(v));
    return true;
  }

  json& root_;
  std::vector<std::pair<std::size_t, std::string>>& apart_;
  std::vector<json*> open_;
  json* slot_ = nullptr;
  std::size_t strings_ = 0, next_ = 0;
};

}  // namespace

std::optional<json> parseWithLongStrings(std::string_view body, std::size_t longest) {
  std::string rest;  // the body, each long string in it made ""
  std::vector<std::pair<std::size_t, std::string>> apart;  // (which string, its text)
  std::size_t strings = 0;
  std::string text;
  for (std::size_t i = 0; i < body.size();) {
    const std::size_t open = body.find('"', i);
    if (open == std::string_view::npos) {
      rest.append(body, i);
      break;
    }
    text.clear();
    std::size_t end = decoded(body, open, text);
    if (end != std::string_view::npos && end - open >= longest) {
      rest.append(body, i, open - i);
      rest += "\"\"";
      apart.emplace_back(strings, std::move(text));
      text = std::string();
    } else {
      // A short string goes to the library as it is written, and so does
      // a long one that it would refuse or mend, which makes the whole
      // body its to read.
      if (end == std::string_view::npos) end = stringEnd(body, open);
      if (end == std::string_view::npos || end - open >= longest) return std::nullopt;
      rest.append(body, i, end - i);
    }
    ++strings;
    i = end;
  }
  if (apart.empty()) return std::nullopt;
  json value;
  Builder builder(value, apart);
  if (!json::sax_parse(rest, &builder)) return std::nullopt;
  return value;
}

}  // namespace aliasclasses::lsp
