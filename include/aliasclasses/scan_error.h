// A fatal error of the scanner library, such as an input it cannot read.
#pragma once

#include <stdexcept>

namespace aliasclasses {

// The message is the library's own.
struct ScanError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace aliasclasses
