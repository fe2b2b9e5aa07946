// Wording shared by the trace and the explanations.
#include "wording.h"

namespace aliasclasses {

std::string relationText(const PathSet& setB, const PrefixRelations& prefix, std::uint32_t r) {
  const std::string_view label = prefix.labelText(prefix[r].label);
  return cat("(", label == "*" ? std::string("\"*\"") : quoted(label), ", ", quoted(setB[prefix[r].target]), ")");
}

}  // namespace aliasclasses
