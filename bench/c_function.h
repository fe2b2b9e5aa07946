// A shape that is also a valid C translation unit: one function of
// declarations and assignments of pointers and structures, which the tool
// and a C compiler read with the same meaning, so that a compiler's alias
// analysis can be timed on the same work.
#pragma once

#include <cstdint>

#include "writer.h"

namespace aliasclasses::bench {

void cFunction(Writer& w, std::uint64_t bytes, Rng& rng);

}  // namespace aliasclasses::bench
