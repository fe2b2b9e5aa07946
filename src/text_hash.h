// Hashing of texts for the hash tables keyed by them. The standard string
// view is not Abseil's own here, so Abseil's hash would fall back to the
// standard library's slower byte hash; this one goes through Abseil's.
#pragma once

#include <cstddef>
#include <string_view>

#include "absl/hash/hash.h"
#include "absl/strings/string_view.h"

namespace aliasclasses {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const {
    return absl::Hash<absl::string_view>{}(absl::string_view(s.data(), s.size()));
  }
};

}  // namespace aliasclasses
