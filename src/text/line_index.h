// Lines and columns of byte offsets in a text, counted as the scanner counts
// them: both from 1, a column being one more than the number of bytes
// between the start of its line and the offset. The index of line starts is
// built on the first question, so a run that asks none pays nothing. The
// line of the last answer is tried first: the outputs ask in order. Any
// number of threads may ask at once: the index is built once, and the last
// answer's line is only a hint, right whichever thread left it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>
#if !ALIASCLASSES_ONE_THREAD
#include <mutex>
#endif

#include "aliasclasses/position.h"

namespace aliasclasses {

class LineIndex {
 public:
  Position at(std::string_view text, std::uint32_t offset) const;

 private:
  void build(std::string_view text) const;
  mutable std::vector<std::uint32_t> starts_;  // where each line after the first begins
#if ALIASCLASSES_ONE_THREAD
  mutable bool built_ = false;
#else
  mutable std::once_flag built_;
#endif
  mutable std::atomic<std::uint32_t> last_{0};  // the line of the last answer, from 0
};

}  // namespace aliasclasses
