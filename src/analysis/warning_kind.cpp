// The short names of the kinds of warning, from the table of kinds.
#include "aliasclasses/warning_kind.h"

#include "record/warnings.h"

namespace aliasclasses {

std::string_view warningKindName(WarningKind kind) noexcept {
  return static_cast<std::size_t>(kind) < kWarningKindCount ? kindOf(kind).name : "unknown";
}

}  // namespace aliasclasses
