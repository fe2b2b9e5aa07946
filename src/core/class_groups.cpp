// Grouping of the classes.
#include "class_groups.h"

namespace aliasclasses {

ClassGroups groupClasses(ClassTable& equiv, std::uint32_t elements) {
  ClassGroups g;
  g.groupOf.assign(elements, NONE);
  // Indexed by representative, so every representative found has to be below `elements`.
  std::vector<std::uint32_t> groupOfRep(elements, NONE);
  for (std::uint32_t e = 0; e < elements; ++e) {
    // Members of a class share this slot: with classes {0, 2} and {1}, path 2 finds group 0, which
    // path 0 opened.
    std::uint32_t& group = groupOfRep[equiv.find(e)];
    if (group == NONE) {
      group = static_cast<std::uint32_t>(g.members.size());
      g.members.emplace_back();
    }
    g.members[group].push_back(e);
    g.groupOf[e] = group;
  }
  return g;
}

std::string classText(const PathSet& setB, std::span<const std::uint32_t> members) {
  std::string text = "{ ";
  for (std::size_t i = 0; i < members.size(); ++i) {
    // The member before has already added a space, so two stand before each comma.
    if (i > 0) text += " , ";
    text += setB[members[i]];
    text += ' ';
  }
  text += '}';
  return text;
}

}  // namespace aliasclasses
