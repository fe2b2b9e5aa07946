// The access-path set: distinct path texts in order of first appearance.
// Element i of the analysis is path i.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "text_hash.h"
#include "text_store.h"

namespace aliasclasses {

inline constexpr std::uint32_t NONE = UINT32_MAX;

class PathSet {
 public:
  // Stable texts that lie in `source` are kept as offsets into it; every
  // other text is copied once.
  explicit PathSet(std::string_view source = {});
  PathSet(const PathSet&) = delete;
  PathSet& operator=(const PathSet&) = delete;

  // Appends `text` if absent and gives its element index either way. A
  // stable text (one that outlives the set, such as a view of the input)
  // need not be copied; any other is.
  std::uint32_t append(std::string_view text, bool stable) { return insert(text, stable).first; }
  // The same, and whether the text was appended.
  std::pair<std::uint32_t, bool> insert(std::string_view text, bool stable);
  // The element index of `text`, or NONE; none once the index is released.
  std::uint32_t find(std::string_view text) const;
  // Frees the index by text, once no path is looked up any more; the texts stay.
  void releaseIndex() { decltype(index_)(0, {this}, {this}).swap(index_); }

  std::string_view operator[](std::uint32_t element) const { return store_[texts_[element]]; }
  // Where the text of `element` lies in the source, or UINT32_MAX for a copy.
  std::uint32_t sourceOffset(std::uint32_t element) const { return store_.sourceOffset(texts_[element]); }
  std::uint32_t size() const { return static_cast<std::uint32_t>(texts_.size()); }
  // The text that stable paths are views of.
  std::string_view source() const { return store_.source(); }

 private:
  // Below this many elements the table grows by itself.
  static constexpr std::size_t kRegrownFrom = 1 << 12;
  void regrow();

  TextStore store_;
  std::vector<TextStore::Ref> texts_;
  // Element numbers, looked up by their texts.
  ByText<PathSet, &PathSet::operator[]>::Set index_;
};

}  // namespace aliasclasses
