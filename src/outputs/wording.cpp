// Wording shared by the trace and the explanations.
#include "wording.h"

namespace aliasclasses {

std::string relationText(const PathSet& setB, const PrefixRelations& prefix, std::uint32_t r) {
  std::string text;
  Say([&text](std::string_view s) { text += s; })(RelationOf{setB, prefix, r});
  return text;
}

}  // namespace aliasclasses
