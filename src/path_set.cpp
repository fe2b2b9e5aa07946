// The access-path set.
#include "path_set.h"

#include "absl/hash/hash.h"

namespace aliasclasses {

PathSet::PathSet() : index_(0, Hash{this}, Eq{this}) {}

size_t PathSet::Hash::operator()(std::string_view s) const { return absl::Hash<std::string_view>{}(s); }

std::uint32_t PathSet::find(std::string_view text) const {
  auto it = index_.find(text);
  return it == index_.end() ? NONE : *it;
}

std::uint32_t PathSet::append(std::string_view text, bool stable) {
  if (std::uint32_t found = find(text); found != NONE) return found;
  if (!stable) text = copies_.emplace_back(text);
  const auto element = static_cast<std::uint32_t>(texts_.size());
  texts_.push_back(text);
  index_.insert(element);
  return element;
}

}  // namespace aliasclasses
