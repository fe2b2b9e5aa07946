// Lines and columns of byte offsets.
#include "text/line_index.h"

#include <algorithm>
#include <cstddef>

namespace aliasclasses {

// Counted first, so that the index is made at its size.
void LineIndex::build(std::string_view text) const {
  starts_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
    starts_.push_back(static_cast<std::uint32_t>(at + 1));
}

Position LineIndex::at(std::string_view text, std::uint32_t offset) const {
#if ALIASCLASSES_ONE_THREAD
  if (!built_) {
    build(text);
    built_ = true;
  }
#else
  std::call_once(built_, [&] { build(text); });
#endif
  // Line n (from 0) begins at startOf(n) and ends before startOf(n + 1).
  const auto lines = static_cast<std::uint32_t>(starts_.size());
  auto startOf = [&](std::uint32_t n) { return n == 0 ? 0 : starts_[n - 1]; };
  auto holds = [&](std::uint32_t n) {
    return startOf(n) <= offset && (n == lines || offset < starts_[n]);
  };
  std::uint32_t line = last_.load(std::memory_order_relaxed);
  if (!holds(line)) {
    if (line < lines && holds(line + 1)) {
      ++line;
    } else {
      // The lines that begin at or before the offset, the first one included.
      line = static_cast<std::uint32_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) -
                                        starts_.begin());
    }
  }
  last_.store(line, std::memory_order_relaxed);
  return Position{line + 1, offset - startOf(line) + 1};
}

}  // namespace aliasclasses
