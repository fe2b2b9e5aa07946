// Where a long text goes while it is being made: appended to a string, or
// written to a stream in chunks so that it never has to be held whole.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace aliasclasses {

class TextOut {
 public:
  explicit TextOut(std::string& text) : text_(&text) {}
  explicit TextOut(std::FILE* file) : file_(file) {}
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;
  ~TextOut() { flush(); }

  void put(std::string_view s) {
    if (text_) {
      text_->append(s);
      return;
    }
    if (buffer_.size() + s.size() > kChunk) flush();
    if (s.size() >= kChunk) {
      std::fwrite(s.data(), 1, s.size(), file_);
    } else {
      buffer_.append(s);
    }
  }
  void flush() {
    if (file_ && !buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  std::string* text_ = nullptr;
  std::FILE* file_ = nullptr;
  std::string buffer_;
};

}  // namespace aliasclasses
