// The framing of the Language Server Protocol's base layer: header lines
// ending in "\r\n", a blank line, then a body of exactly Content-Length
// bytes. The parser takes the bytes as they come, in pieces of any size,
// and gives whole bodies; a frame whose header cannot be read is reported
// and skipped, so that the server can answer it and go on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
  // The next frame: a body, a header that was malformed (skipped up to its
  // blank line), or NeedMore while the bytes so far make no whole frame.
  Frame next();
  // Whether bytes of an unfinished frame are waiting.
  bool partial() const { return start_ < buffer_.size(); }

 private:
  std::string buffer_;
  std::size_t start_ = 0;  // where the next frame begins in buffer_
};

// The frame of one message body.
std::string frame(std::string_view body);

}  // namespace aliasclasses::lsp
