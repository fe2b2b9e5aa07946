// Buffered, counted output and seeded choices, shared by the generators.
#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "text.h"

namespace aliasclasses::bench {

// Buffered output that counts what it has written.
class Writer {
 public:
  explicit Writer(std::FILE* out) : out_(out) {}
  ~Writer() { flush(); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  template <class... Parts>
  void put(const Parts&... parts) {
    const std::size_t before = buffer_.size();
    append(buffer_, parts...);
    written_ += buffer_.size() - before;
    if (buffer_.size() >= kChunk) flush();
  }
  std::uint64_t written() const { return written_; }
  bool flush() {
    ok_ = ok_ && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) == buffer_.size();
    buffer_.clear();
    return ok_ && std::fflush(out_) == 0;
  }

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  std::FILE* out_;
  std::string buffer_;
  std::uint64_t written_ = 0;
  bool ok_ = true;
};

// A seeded source of choices. The engine's output is fixed by the standard,
// so a seed gives the same bytes on every machine.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : engine_(seed) {}
  // A number from 0 to n - 1.
  std::uint64_t below(std::uint64_t n) { return engine_() % n; }
  bool chance(std::uint64_t percent) { return below(100) < percent; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace aliasclasses::bench
