// Wording shared by the warnings, the trace and the explanations.
#include "wording.h"

namespace aliasclasses {

std::string quoted(std::string_view text) {
  std::string q = "'";
  q += text;
  q += '\'';
  return q;
}

std::string relationText(const PathSet& setB, const PrefixRelations& prefix, std::uint32_t r) {
  const std::string_view label = prefix.labelText(prefix[r].label);
  std::string text = "(";
  text += label == "*" ? std::string("\"*\"") : quoted(label);
  text += ", ";
  text += quoted(setB[prefix[r].target]);
  text += ')';
  return text;
}

}  // namespace aliasclasses
