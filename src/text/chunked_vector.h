// A table that grows in chunks of fixed size: appending never moves what is
// already there, so a large table costs its size, not the three times its
// size a doubling vector holds for a moment while it grows.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace aliasclasses {

template <class T, std::size_t kChunkBits = 14>
class ChunkedVector {
 public:
  void push_back(const T& value) {
    if (size_ == chunks_.size() << kChunkBits) chunks_.push_back(std::make_unique<T[]>(kChunk));
    chunks_.back()[size_ & kMask] = value;
    ++size_;
  }
  T& back() { return (*this)[size_ - 1]; }
  T& operator[](std::size_t i) { return chunks_[i >> kChunkBits][i & kMask]; }
  const T& operator[](std::size_t i) const { return chunks_[i >> kChunkBits][i & kMask]; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Reading in order.
  class Iterator {
   public:
    Iterator(const ChunkedVector* v, std::size_t i) : v_(v), i_(i) {}
    const T& operator*() const { return (*v_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const Iterator& o) const { return i_ == o.i_; }

   private:
    const ChunkedVector* v_;
    std::size_t i_;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size_); }

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;
  static constexpr std::size_t kMask = kChunk - 1;
  std::vector<std::unique_ptr<T[]>> chunks_;
  std::size_t size_ = 0;
};

}  // namespace aliasclasses
