// The numbers a Result hands out, each of its own type so that a class
// number cannot pass where a path goes: a path, a class, a join, a
// recorded assignment, an assignment as read, a relation, a warning, a
// place.
// Each is a 32-bit number and costs what one costs. It reads as its number
// (an index into the caller's own tables) and is made from one, but an id
// of one kind never becomes one of another: that would take two
// conversions, which C++ does not make on its own. None() stands for none,
// the number kNone.
#pragma once

#include <concepts>
#include <cstdint>

#include "aliasclasses/none.h"

namespace aliasclasses {

template <class Tag>
class Id {
 public:
  constexpr Id() = default;
  constexpr Id(std::uint32_t value) : value_(value) {}
  static constexpr Id None() { return Id(); }

  constexpr std::uint32_t value() const { return value_; }
  constexpr operator std::uint32_t() const { return value_; }
  constexpr bool isNone() const { return value_ == kNone; }

  // Two ids of one kind compare as their numbers; ids of two kinds do not
  // compare at all. (An id and a number compare as numbers.)
  template <class Other>
    requires std::same_as<Other, Tag>
  constexpr bool operator==(const Id<Other>& other) const {
    return value_ == other.value_;
  }
  template <class Other>
    requires(!std::same_as<Other, Tag>)
  bool operator==(const Id<Other>&) const = delete;

  // The next number, for walking a range of ids.
  constexpr Id& operator++() {
    ++value_;
    return *this;
  }

 private:
  template <class Other>
  friend class Id;
  std::uint32_t value_ = kNone;
};

using PathId = Id<struct PathTag>;              // an element of the set of paths
using ClassId = Id<struct ClassTag>;            // a class, in the report's order
using JoinId = Id<struct JoinTag>;              // a join, in the order the merges made them
using RecordId = Id<struct RecordTag>;          // a recorded assignment, in input order
using AssignmentId = Id<struct AssignmentTag>;  // an assignment as read, recorded or dropped
using RelationId = Id<struct RelationTag>;      // a "*" or field relation
using LabelId = Id<struct LabelTag>;            // a relation's label ("*" or a field name)
using WarningId = Id<struct WarningTag>;        // a warning, in order of position
using VariableId = Id<struct VariableTag>;      // a declared variable
using StructureId = Id<struct StructureTag>;    // a structure definition
using PlaceId = Id<struct PlaceTag>;            // where a side names a path, in order of position

}  // namespace aliasclasses
