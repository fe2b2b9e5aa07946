// A call that breaks a precondition of the result: a part asked for that
// the request did not keep, or a number out of range. Checked in every
// build; the message names the call and what was wrong, such as
// "Result::relation: needs kKeepRelations" or
// "Result::path: path 9 is out of range (7 paths)".
#pragma once

#include <stdexcept>

#include "aliasclasses/export.h"

namespace aliasclasses {

struct ALIASCLASSES_API UsageError : std::logic_error {
  using std::logic_error::logic_error;
};

}  // namespace aliasclasses
