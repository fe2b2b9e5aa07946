// How the texts for people write paths and relations: a path in single
// quotes ('p'), a relation as its label and target, ("*", 'x') for a
// dereference and ('f', 's.f') for a field.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "alias_classes.h"
#include "path_set.h"

namespace aliasclasses {

// Appends texts and numbers to `out`, in order. (Texts are joined this way
// rather than with '+', on which GCC 12 gives false -Wrestrict warnings.)
template <class... Parts>
void append(std::string& out, const Parts&... parts) {
  auto one = [&out](const auto& part) {
    if constexpr (std::integral<std::decay_t<decltype(part)>>) {
      out += std::to_string(part);
    } else {
      out += std::string_view(part);
    }
  };
  (one(parts), ...);
}

template <class... Parts>
std::string cat(const Parts&... parts) {
  std::string out;
  append(out, parts...);
  return out;
}

std::string quoted(std::string_view text);
std::string relationText(const PathSet& setB, const PrefixRelations& prefix, std::uint32_t r);

}  // namespace aliasclasses
