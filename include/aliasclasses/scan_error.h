// A fatal error of the scanner library, such as an input it cannot read.
#pragma once

#include <stdexcept>

#include "aliasclasses/export.h"

namespace aliasclasses {

// The message is the library's own.
struct ALIASCLASSES_API ScanError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace aliasclasses
