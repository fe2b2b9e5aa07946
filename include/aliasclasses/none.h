// The one number that stands for none: no path, no join, no record, no
// word number, no offset into the input. Every table of numbers holds it
// where it has nothing, and every lookup gives it when it finds nothing.
#pragma once

#include <cstdint>

namespace aliasclasses {

inline constexpr std::uint32_t kNone = UINT32_MAX;

}  // namespace aliasclasses
