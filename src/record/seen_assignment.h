// What the recording keeps of each assignment as it was read.
#pragma once

#include <cstdint>

#include "text/text_store.h"

namespace aliasclasses {

// One assignment as it was read, recorded or dropped: a record of 24 bytes,
// its texts kept as offsets into the input where they stand in it. Where
// each side starts is where its text starts, or the "=" for an empty side;
// the few whose places cannot be told so (a side of tokens apart, a number
// that drops the assignment) have them in a table beside.
struct SeenAssignment {
  TextStore::Ref lhs, rhs;  // the side texts, as the capture made them
  std::uint32_t at = 0;     // the offset of its "="
  bool recorded = false;
  bool unterminated = false;  // its right side ran to the end of input
  bool placedApart = false;   // its places are in the table beside
};

}  // namespace aliasclasses
