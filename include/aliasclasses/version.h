// The library's version: the macros for the preprocessor, version() for
// the library a program runs with (it may be a later one than it was built
// against).
#pragma once

#include <string_view>

#include "aliasclasses/export.h"

#define ALIASCLASSES_VERSION_MAJOR 1
#define ALIASCLASSES_VERSION_MINOR 0
#define ALIASCLASSES_VERSION_PATCH 0
#define ALIASCLASSES_VERSION_STRING "1.0.0"
// One number that grows with each release: 10000 * major + 100 * minor + patch.
#define ALIASCLASSES_VERSION_NUMBER \
  (ALIASCLASSES_VERSION_MAJOR * 10000 + ALIASCLASSES_VERSION_MINOR * 100 + ALIASCLASSES_VERSION_PATCH)

namespace aliasclasses {

// "MAJOR.MINOR.PATCH" of the library linked in.
ALIASCLASSES_API std::string_view version() noexcept;

}  // namespace aliasclasses
