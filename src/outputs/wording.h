// How the texts for people write relations: as label and target, ("*", 'x')
// for a dereference and ('f', 's.f') for a field.
#pragma once

#include <cstdint>
#include <string>

#include "alias_classes.h"
#include "path_set.h"
#include "text_join.h"

namespace aliasclasses {

std::string relationText(const PathSet& setB, const PrefixRelations& prefix, std::uint32_t r);

}  // namespace aliasclasses
