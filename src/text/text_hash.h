// Hash sets of records looked up by their texts (TextHash: hash_tables.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/hash_tables.h"

namespace aliasclasses {

// Hash and equality for a hash set of record numbers that is looked up by
// text, so that the set holds four bytes a record and the texts stay where
// they are: `(owner->*TextOf)(n)` gives the text of record n.
template <class Owner, std::string_view (Owner::*TextOf)(std::uint32_t) const>
struct ByText {
  struct Hash {
    using is_transparent = void;
    const Owner* owner;
    std::size_t operator()(std::string_view s) const { return TextHash{}(s); }
    std::size_t operator()(std::uint32_t n) const { return TextHash{}((owner->*TextOf)(n)); }
  };
  struct Eq {
    using is_transparent = void;
    const Owner* owner;
    std::string_view text(std::string_view s) const { return s; }
    std::string_view text(std::uint32_t n) const { return (owner->*TextOf)(n); }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return text(a) == text(b);
    }
  };
  using Set = HashSet<std::uint32_t, Hash, Eq>;
};

}  // namespace aliasclasses
