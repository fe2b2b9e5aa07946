// The base layer's framing.
#include "lsp/framing.h"

#include <charconv>

namespace aliasclasses::lsp {

namespace {

constexpr std::string_view kEnd = "\r\n\r\n";
constexpr std::string_view kLengthName = "content-length";
// A header larger than this with no blank line in it is no header.
constexpr std::size_t kLongestHeader = 4096;

bool sameLetters(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

// The Content-Length of a header, or an empty reason's opposite: the
// length, or why there is none. Other fields (Content-Type) are allowed.
bool contentLength(std::string_view header, std::size_t& length, std::string& reason) {
  bool found = false;
  while (!header.empty()) {
    const std::size_t eol = header.find("\r\n");
    const std::string_view line = header.substr(0, eol);
    header = eol == std::string_view::npos ? std::string_view() : header.substr(eol + 2);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      reason = "a header line without ':'";
      return false;
    }
    if (!sameLetters(trimmed(line.substr(0, colon)), kLengthName)) continue;
    const std::string_view value = trimmed(line.substr(colon + 1));
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (error != std::errc() || end != value.data() + value.size() || value.empty()) {
      reason = "a Content-Length that is not a number";
      return false;
    }
    found = true;
  }
  if (!found) reason = "no Content-Length header";
  return found;
}

}  // namespace

FrameParser::Frame FrameParser::next() {
  Frame f;
  const std::string_view rest = std::string_view(buffer_).substr(start_);
  const std::size_t end = rest.find(kEnd);
  if (end == std::string_view::npos) {
    if (rest.size() <= kLongestHeader) return f;
    f.kind = Frame::Kind::Malformed;
    f.reason = "a header with no end";
    buffer_.clear();
    start_ = 0;
    return f;
  }
  std::size_t length = 0;
  if (!contentLength(rest.substr(0, end), length, f.reason)) {
    f.kind = Frame::Kind::Malformed;
    start_ += end + kEnd.size();
  } else if (rest.size() - end - kEnd.size() < length) {
    return f;
  } else {
    f.kind = Frame::Kind::Body;
    f.body.assign(rest.substr(end + kEnd.size(), length));
    start_ += end + kEnd.size() + length;
  }
  // What was read goes once it is more than what is left, so that the
  // buffer costs what the frames are long, however many come.
  if (start_ >= buffer_.size() - start_) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  return f;
}

std::string frame(std::string_view body) {
  std::string out = "Content-Length: ";
  out += std::to_string(body.size());
  out += "\r\n\r\n";
  out += body;
  return out;
}

}  // namespace aliasclasses::lsp
