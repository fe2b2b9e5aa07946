// Small helpers for texts meant for people: joining texts and numbers, and a
// path or a label in single quotes ('p').
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace aliasclasses {

// Appends texts and numbers to `out`, in order. (Texts are joined this way
// rather than with '+', on which GCC 12 gives false -Wrestrict warnings.)
template <class... Parts>
void append(std::string& out, const Parts&... parts) {
  auto one = [&out](const auto& part) {
    if constexpr (std::integral<std::decay_t<decltype(part)>>) {
      out += std::to_string(part);
    } else if constexpr (requires { part.value(); }) {  // an id: its number
      out += std::to_string(part.value());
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

inline std::string quoted(std::string_view text) { return cat("'", text, "'"); }

}  // namespace aliasclasses
