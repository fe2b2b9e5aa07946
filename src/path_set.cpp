// The access-path set.
#include "path_set.h"

#include <new>

#include "text_hash.h"

namespace aliasclasses {

PathSet::PathSet(std::string_view source) : source_(source), index_(0, Hash{this}, Eq{this}) {}

size_t PathSet::Hash::operator()(std::string_view s) const { return TextHash{}(s); }

std::string_view PathSet::operator[](std::uint32_t element) const {
  const Stored s = texts_[element];
  const char* base = (s.size & kCopied) ? built_.data() : source_.data();
  return {base + s.offset, s.size & ~kCopied};
}

std::uint32_t PathSet::find(std::string_view text) const {
  auto it = index_.find(text);
  return it == index_.end() ? NONE : *it;
}

// One probe of the index finds the text or makes room for it.
std::pair<std::uint32_t, bool> PathSet::insert(std::string_view text, bool stable) {
  bool added = false;
  auto it = index_.lazy_emplace(text, [&](const auto& construct) {
    if (texts_.size() >= NONE) throw std::bad_alloc();
    texts_.push_back(store(text, stable));
    added = true;
    construct(static_cast<std::uint32_t>(texts_.size() - 1));
  });
  return {*it, added};
}

// Offsets and sizes are 32-bit; a text beyond their reach is as much as
// memory can hold here.
PathSet::Stored PathSet::store(std::string_view text, bool stable) {
  if (text.size() >= kCopied) throw std::bad_alloc();
  const bool inSource = stable && !source_.empty() && text.data() >= source_.data() &&
                        text.data() + text.size() <= source_.data() + source_.size() &&
                        static_cast<std::size_t>(text.data() - source_.data()) <= UINT32_MAX;
  if (inSource) return {static_cast<std::uint32_t>(text.data() - source_.data()), static_cast<std::uint32_t>(text.size())};
  if (built_.size() + text.size() > UINT32_MAX) throw std::bad_alloc();
  const auto offset = static_cast<std::uint32_t>(built_.size());
  built_.append(text);
  return {offset, static_cast<std::uint32_t>(text.size()) | kCopied};
}

}  // namespace aliasclasses
