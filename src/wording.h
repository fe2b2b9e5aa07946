// How the texts for people write paths and relations: a path in single
// quotes ('p'), a relation as its label and target, ("*", 'x') for a
// dereference and ('f', 's.f') for a field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "alias_classes.h"
#include "path_set.h"

namespace aliasclasses {

std::string quoted(std::string_view text);
std::string relationText(const PathSet& setB, const PrefixRelations& prefix, std::uint32_t r);

}  // namespace aliasclasses
