// Lines and columns of byte offsets.
#include "line_index.h"

#include <algorithm>
#include <cstring>

namespace aliasclasses {

Position LineIndex::at(std::string_view text, std::uint32_t offset) const {
  if (!built_) {
    for (const char* p = text.data(); (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(text.data() + text.size() - p))));)
      starts_.push_back(static_cast<std::uint32_t>(++p - text.data()));
    built_ = true;
  }
  // The lines that begin at or before the offset, the first one included.
  const auto later = std::upper_bound(starts_.begin(), starts_.end(), offset);
  const auto line = static_cast<std::uint32_t>(later - starts_.begin());
  const std::uint32_t start = line == 0 ? 0 : starts_[line - 1];
  return Position{line + 1, offset - start + 1};
}

}  // namespace aliasclasses
