// The base layer's framing.
#include "lsp/framing.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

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
    // A length too large for a number is as much beyond the limit as any.
    if (error == std::errc::result_out_of_range) length = SIZE_MAX;
    if ((error != std::errc() && error != std::errc::result_out_of_range) ||
        end != value.data() + value.size() || value.empty()) {
      reason = "a Content-Length that is not a number";
      return false;
    }
    found = true;
  }
  if (!found) reason = "no Content-Length header";
  return found;
}

// The offset of the first "content-length:", in any case, at or after
// `from` in `text`, or npos.
std::size_t findLengthName(std::string_view text, std::size_t from) {
  for (std::size_t i = text.find(':', from); i != std::string_view::npos;
       i = text.find(':', i + 1)) {
    if (i < from + kLengthName.size()) continue;
    const std::size_t at = i - kLengthName.size();
    if (sameLetters(text.substr(at, kLengthName.size()), kLengthName)) return at;
  }
  return std::string_view::npos;
}

}  // namespace

FrameParser::Frame FrameParser::malformed(std::string reason, std::size_t resumeFrom) {
  Frame f;
  f.kind = Frame::Kind::Malformed;
  f.reason = std::move(reason);
  skipping_ = true;
  resynchronise(resumeFrom);
  return f;
}

bool FrameParser::resynchronise(std::size_t from) {
  const std::size_t at = findLengthName(buffer_, std::max(from, start_));
  if (at != std::string::npos) {
    start_ = at;
    skipping_ = false;
  } else {
    // A name cut at the end of the bytes so far may be finished by the next.
    const std::size_t keep = kLengthName.size();
    start_ = std::max(start_, buffer_.size() > keep ? buffer_.size() - keep : 0);
  }
  compact();
  return !skipping_;
}

FrameParser::Frame FrameParser::next() {
  if (skipping_ && !resynchronise(start_)) return {};
  Frame f;
  const std::string_view rest = std::string_view(buffer_).substr(start_);
  const std::size_t end = rest.find(kEnd);
  if (end == std::string_view::npos) {
    if (rest.size() <= kLongestHeader) return f;
    return malformed("a header with no end", start_ + 1);
  }
  const std::size_t bodyStart = start_ + end + kEnd.size();
  std::size_t length = 0;
  std::string reason;
  if (!contentLength(rest.substr(0, end), length, reason)) return malformed(reason, bodyStart);
  if (length > longestBody_)
    return malformed("a Content-Length beyond the longest input taken", bodyStart);
  if (buffer_.size() - bodyStart < length) return f;
  f.kind = Frame::Kind::Body;
  f.body.assign(buffer_, bodyStart, length);
  start_ = bodyStart + length;
  compact();
  return f;
}

// What was read goes once it is more than what is left, so that the
// buffer costs what the frames are long, however many come; the room a
// long frame took is given back once it has gone.
void FrameParser::compact() {
  if (start_ >= buffer_.size() - start_) {
    buffer_.erase(0, start_);
    start_ = 0;
    if (buffer_.capacity() > kKeptRoom && buffer_.capacity() > 2 * buffer_.size())
      buffer_.shrink_to_fit();
  }
}

std::string frameHeader(std::size_t length) {
  std::string out = "Content-Length: ";
  out += std::to_string(length);
  out += "\r\n\r\n";
  return out;
}

std::string frame(std::string_view body) {
  std::string out = frameHeader(body.size());
  out += body;
  return out;
}

}  // namespace aliasclasses::lsp
