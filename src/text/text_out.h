// Where a long text goes while it is being made: appended to a string, or
// written to a stream in chunks so that it never has to be held whole.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace aliasclasses {

class TextOut {
 public:
  explicit TextOut(std::string& text) : text_(&text) {}
  explicit TextOut(std::FILE* file) : file_(file), buffer_(new char[kChunk]) {}
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;
  ~TextOut() { flush(); }

  // Most pieces are a few bytes: they are copied into the chunk, which is
  // written when the next one does not fit. An empty piece may have no
  // bytes at all to copy from.
  void put(std::string_view s) {
    if (s.empty()) return;
    if (text_) {
      text_->append(s);
    } else if (s.size() <= kChunk - used_) {
      std::memcpy(buffer_.get() + used_, s.data(), s.size());
      used_ += s.size();
    } else {
      putLong(s);
    }
  }
  // Room for `n` more bytes, where the text is a string: what is not taken
  // is never touched and costs no memory.
  void reserve(std::size_t n) {
    if (text_) text_->reserve(text_->size() + n);
  }

  // A writer that makes many small pieces writes them straight into the
  // output: window(n) gives room for at least `n` bytes (at most a chunk)
  // from the pointer it returns to windowEnd(), and took(end) says how far
  // they were written. Nothing else is put while a window is open, and a
  // string's text ends in the window's room until then.
  char* window(std::size_t n) {
    if (text_) {
      const std::size_t from = text_->size();
      text_->resize(from + std::max(n, kChunk));
      windowEnd_ = text_->data() + text_->size();
      return text_->data() + from;
    }
    if (kChunk - used_ < n) flush();
    windowEnd_ = buffer_.get() + kChunk;
    return buffer_.get() + used_;
  }
  char* windowEnd() const { return windowEnd_; }
  // Whether a window costs nothing to open and give back: a file's chunk.
  // A string's is made by growing the string, which a writer that gives its
  // window back often should not do.
  bool cheapWindows() const { return text_ == nullptr; }
  void took(const char* end) {
    if (text_) {
      text_->resize(static_cast<std::size_t>(end - text_->data()));
    } else {
      used_ = static_cast<std::size_t>(end - buffer_.get());
    }
    windowEnd_ = nullptr;
  }
  void put(char c) {
    if (buffer_ && used_ < kChunk) {
      buffer_[used_++] = c;
    } else {
      put(std::string_view(&c, 1));
    }
  }
  void flush() {
    if (file_ && used_ > 0) std::fwrite(buffer_.get(), 1, used_, file_);
    used_ = 0;
  }

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  // A piece that fills the chunk: the chunk goes out, then the piece, or
  // the piece begins the next chunk.
  void putLong(std::string_view s) {
    flush();
    if (s.size() >= kChunk) {
      std::fwrite(s.data(), 1, s.size(), file_);
    } else {
      std::memcpy(buffer_.get(), s.data(), s.size());
      used_ = s.size();
    }
  }

  std::string* text_ = nullptr;
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  char* windowEnd_ = nullptr;
};

}  // namespace aliasclasses
