// The framing of the Language Server Protocol's base layer: header lines
// ending in "\r\n", a blank line, then a body of exactly Content-Length
// bytes. The parser takes the bytes as they come, in pieces of any size,
// and gives whole bodies. A frame whose header cannot be read, or whose
// Content-Length is beyond what the server takes, is reported once and
// skipped up to the next "Content-Length:" (its body, if it has one, is
// never read as a header), so that the server can answer it and go on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "aliasclasses/input_limit.h"

namespace aliasclasses::lsp {

class FrameParser {
 public:
  struct Frame {
    enum class Kind { Body, Malformed, NeedMore };
    Kind kind = Kind::NeedMore;
    std::string body;    // for Body
    std::string reason;  // for Malformed
  };

  void feed(std::string_view bytes) { buffer_.append(bytes); }
  // The longest body taken; a frame that says it is longer is malformed.
  explicit FrameParser(std::size_t longestBody = kLongestBody) : longestBody_(longestBody) {}

  // The next frame: a body, a header that was malformed (the bytes up to
  // the next Content-Length are dropped), or NeedMore while the bytes so
  // far make no whole frame.
  Frame next();
  // Whether bytes of an unfinished frame are waiting.
  bool partial() const { return start_ < buffer_.size(); }
  // The bytes kept for frames to come.
  std::size_t kept() const { return buffer_.size() - start_; }

 private:
  static constexpr std::size_t kLongestBody = kMaxInputBytes;
  // The room the buffer keeps between frames, beyond what waits in it.
  static constexpr std::size_t kKeptRoom = std::size_t{4} << 20;

  Frame malformed(std::string reason, std::size_t resumeFrom);
  // Drops the bytes before the next "Content-Length:" after `from`; false
  // while none has come (the bytes that may begin one are kept).
  bool resynchronise(std::size_t from);
  void compact();

  std::size_t longestBody_;
  std::string buffer_;
  std::size_t start_ = 0;  // where the next frame begins in buffer_
  bool skipping_ = false;  // after a malformed frame, until a Content-Length
};

// The frame of one message body, and its header alone.
std::string frame(std::string_view body);
std::string frameHeader(std::size_t length);

}  // namespace aliasclasses::lsp
