// A table that grows in chunks of fixed size: appending never moves what is
// already there, so a large table costs its size, not the three times its
// size a doubling vector holds for a moment while it grows.
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace aliasclasses {

template <class T, std::size_t kChunkBits = 14>
class ChunkedVector {
 public:
  // The first chunk grows as a vector does, so that a small table stays
  // small; every later one is made at its full size, its slots left for
  // the values to fill.
  void push_back(const T& value) {
    if (size_ < kChunk) {
      first_.push_back(value);
    } else {
      if ((size_ & kMask) == 0) chunks_.push_back(uninitialised());
      chunks_.back()[size_ & kMask] = value;
    }
    ++size_;
  }
  T& back() { return (*this)[size_ - 1]; }
  const T& back() const { return (*this)[size_ - 1]; }
  T& operator[](std::size_t i) {
    return i < kChunk ? first_[i] : chunks_[(i >> kChunkBits) - 1][i & kMask];
  }
  const T& operator[](std::size_t i) const {
    return i < kChunk ? first_[i] : chunks_[(i >> kChunkBits) - 1][i & kMask];
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Random access by index, so that the standard algorithms (a stable sort
  // among them) work on the table in place.
  template <bool kConst>
  class BasicIterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<kConst, const T*, T*>;
    using reference = std::conditional_t<kConst, const T&, T&>;
    using Owner = std::conditional_t<kConst, const ChunkedVector, ChunkedVector>;

    BasicIterator() = default;
    BasicIterator(Owner* v, std::ptrdiff_t i) : v_(v), i_(i) {}
    reference operator*() const { return (*v_)[static_cast<std::size_t>(i_)]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }
    BasicIterator& operator++() { return *this += 1; }
    BasicIterator& operator--() { return *this -= 1; }
    BasicIterator operator++(int) { return std::exchange(*this, *this + 1); }
    BasicIterator operator--(int) { return std::exchange(*this, *this - 1); }
    BasicIterator& operator+=(difference_type n) {
      i_ += n;
      return *this;
    }
    BasicIterator& operator-=(difference_type n) { return *this += -n; }
    friend BasicIterator operator+(BasicIterator it, difference_type n) { return it += n; }
    friend BasicIterator operator+(difference_type n, BasicIterator it) { return it += n; }
    friend BasicIterator operator-(BasicIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const BasicIterator& a, const BasicIterator& b) {
      return a.i_ - b.i_;
    }
    friend bool operator==(const BasicIterator& a, const BasicIterator& b) { return a.i_ == b.i_; }
    friend auto operator<=>(const BasicIterator& a, const BasicIterator& b) {
      return a.i_ <=> b.i_;
    }

   private:
    Owner* v_ = nullptr;
    std::ptrdiff_t i_ = 0;
  };
  using Iterator = BasicIterator<true>;
  using MutableIterator = BasicIterator<false>;
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, static_cast<std::ptrdiff_t>(size_)); }
  MutableIterator begin() { return MutableIterator(this, 0); }
  MutableIterator end() { return MutableIterator(this, static_cast<std::ptrdiff_t>(size_)); }

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;
  static constexpr std::size_t kMask = kChunk - 1;
  // A chunk whose slots are not set, as make_unique_for_overwrite makes
  // one where the standard library has it (the WebAssembly module's has not).
  static std::unique_ptr<T[]> uninitialised() {
#if __cpp_lib_smart_ptr_for_overwrite
    return std::make_unique_for_overwrite<T[]>(kChunk);
#else
    return std::unique_ptr<T[]>(new T[kChunk]);
#endif
  }
  std::vector<T> first_;
  std::vector<std::unique_ptr<T[]>> chunks_;  // those after the first
  std::size_t size_ = 0;
};

}  // namespace aliasclasses
