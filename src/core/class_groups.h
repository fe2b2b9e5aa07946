// The classes as the report lists them: members in set order, classes in
// the order of their first members. Shared by the outputs that show classes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "alias_classes.h"
#include "path_set.h"

namespace aliasclasses {

struct ClassGroups {
  std::vector<std::vector<std::uint32_t>> members;  // one list per class
  std::vector<std::uint32_t> groupOf;               // the place in `members` of each path's class
};

ClassGroups groupClasses(ClassTable& equiv, std::uint32_t elements);

// A class as a report line shows it, without the line's leading space:
// "{ p  , &x  , q }".
std::string classText(const PathSet& setB, std::span<const std::uint32_t> members);

}  // namespace aliasclasses
