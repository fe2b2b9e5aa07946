// The access-path set.
#include "path_set.h"

#include <new>

namespace aliasclasses {

PathSet::PathSet(std::string_view source) : store_(source), index_(0, {this}, {this}) {}

std::uint32_t PathSet::find(std::string_view text) const {
  auto it = index_.find(text);
  return it == index_.end() ? NONE : *it;
}

// One probe of the index finds the text or makes room for it.
std::pair<std::uint32_t, bool> PathSet::insert(std::string_view text, bool stable) {
  bool added = false;
  auto it = index_.lazy_emplace(text, [&](const auto& construct) {
    if (texts_.size() >= NONE) throw std::bad_alloc();
    texts_.push_back(store_.keep(text, stable));
    added = true;
    construct(static_cast<std::uint32_t>(texts_.size() - 1));
  });
  return {*it, added};
}

}  // namespace aliasclasses
