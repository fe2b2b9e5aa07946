// The classes numbered once, after the merges: class 0 is the class of path
// 0, and each further class takes the next number when its first member
// comes in set order. The report, the JSON document, the picture and the
// explanations all list classes by these numbers, members in set order.
#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

#include "core/class_table.h"
#include "core/path_set.h"

namespace aliasclasses {

// The accessors assert that the classes have been numbered.
class ClassNumbers {
 public:
  // One pass over the paths in set order.
  void number(ClassTable& equiv);

  std::uint32_t count() const {
    assert(numbered_);
    return static_cast<std::uint32_t>(first_.size());
  }
  std::uint32_t classOf(std::uint32_t element) const {
    assert(numbered_);
    return classOf_[element];
  }
  std::uint32_t first(std::uint32_t c) const {
    assert(numbered_);
    return first_[c];
  }
  // The member after `element` in its class, in set order, or kNone.
  std::uint32_t next(std::uint32_t element) const {
    assert(numbered_);
    return next_[element];
  }
  std::uint32_t representative(std::uint32_t c) const {
    assert(numbered_);
    return representative_[c];
  }
  std::uint32_t size(std::uint32_t c) const {
    assert(numbered_);
    return size_[c];
  }
  // The members of class c, in set order.
  std::vector<std::uint32_t> members(std::uint32_t c) const;

 private:
  std::vector<std::uint32_t> classOf_, next_;          // by element
  std::vector<std::uint32_t> first_, representative_;  // by class
  std::vector<std::uint32_t> size_;                    // by class
  bool numbered_ = false;
};

}  // namespace aliasclasses
