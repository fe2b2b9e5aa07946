// Lines and columns of byte offsets.
#include "line_index.h"

#include <algorithm>
#include <cstddef>

namespace aliasclasses {

// Counted first, so that the index is made at its size.
void LineIndex::build(std::string_view text) const {
  starts_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
    starts_.push_back(static_cast<std::uint32_t>(at + 1));
  built_ = true;
}

Position LineIndex::at(std::string_view text, std::uint32_t offset) const {
  if (!built_) build(text);
  // The lines that begin at or before the offset, the first one included.
  const auto later = std::upper_bound(starts_.begin(), starts_.end(), offset);
  const auto line = static_cast<std::uint32_t>(later - starts_.begin());
  const std::uint32_t start = line == 0 ? 0 : starts_[line - 1];
  return Position{line + 1, offset - start + 1};
}

}  // namespace aliasclasses
