// Lines and columns of byte offsets in a text, counted as the scanner counts
// them: both from 1, a column being one more than the number of bytes
// between the start of its line and the offset. The index of line starts is
// built on the first question, so a run that asks none pays nothing. The
// line of the last answer is tried first: the outputs ask in order.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "aliasclasses/position.h"

namespace aliasclasses {

class LineIndex {
 public:
  Position at(std::string_view text, std::uint32_t offset) const;

 private:
  void build(std::string_view text) const;
  mutable std::vector<std::uint32_t> starts_;  // where each line after the first begins
  mutable bool built_ = false;
  mutable std::uint32_t last_ = 0;  // the line of the last answer, from 0
};

}  // namespace aliasclasses
