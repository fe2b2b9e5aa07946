// The most bytes an input may hold: every place in it, its end included
// (where the end of input stands), is a 32-bit offset. The two NUL bytes
// after it that the scanner ends on are never given an offset. analyse()
// throws std::length_error for a longer input.
#pragma once

#include <cstddef>

#include "aliasclasses/none.h"

namespace aliasclasses {

inline constexpr std::size_t kMaxInputBytes = kNone;

}  // namespace aliasclasses
