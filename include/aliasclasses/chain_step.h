// One step of a chain of joins between two paths of one class.
#pragma once

#include "aliasclasses/ids.h"

namespace aliasclasses {

// The path `from` is joined to the path `to` by the join `join`.
struct ChainStep {
  PathId from, to;
  JoinId join;
};

}  // namespace aliasclasses
