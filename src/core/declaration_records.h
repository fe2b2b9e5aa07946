// The records of the declaration tables, made on demand from them: a
// declared variable or a field, and a range of records as a table accessor
// gives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "aliasclasses/none.h"

namespace aliasclasses {

// A declared variable, or a field of a structure definition.
struct VarRecord {
  std::string_view name;
  int kind = 0;
  int sdefIndex = 0;             // for the structure kinds: the definition found when stored
  std::uint32_t offset = kNone;  // where its name stands in the input, if it does
};

class Declarations;

// Records of the tables, numbered from 0, made on demand: what a table
// accessor gives. `Make` makes record i of the range.
template <class Record, Record (Declarations::*Make)(std::uint32_t) const>
class Records {
 public:
  class Iterator {
   public:
    using value_type = Record;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const Records* r, std::uint32_t i) : records_(r), i_(i) {}
    Record operator*() const { return (*records_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) { return Iterator(records_, i_++); }
    bool operator==(const Iterator& o) const { return i_ == o.i_; }

   private:
    const Records* records_ = nullptr;
    std::uint32_t i_ = 0;
  };

  Records() = default;
  Records(const Declarations* d, std::uint32_t first, std::uint32_t count)
      : d_(d), first_(first), count_(count) {}
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Record operator[](std::size_t i) const {
    return (d_->*Make)(first_ + static_cast<std::uint32_t>(i));
  }
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, count_); }

 private:
  const Declarations* d_ = nullptr;
  std::uint32_t first_ = 0, count_ = 0;
};

}  // namespace aliasclasses
