// The access-path set: distinct path texts in order of first appearance.
// Element i of the analysis is path i.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "absl/container/flat_hash_set.h"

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
  // The element index of `text`, or NONE.
  std::uint32_t find(std::string_view text) const;
  bool alreadyInSetB(std::string_view text) const { return find(text) != NONE; }

  std::string_view operator[](std::uint32_t element) const;
  std::uint32_t size() const { return static_cast<std::uint32_t>(texts_.size()); }

 private:
  // Where a text lies: in the source, or in built_ when kCopied is set in `size`.
  struct Stored {
    std::uint32_t offset;
    std::uint32_t size;
  };
  static constexpr std::uint32_t kCopied = 0x80000000u;

  // The index holds element numbers only; texts are compared through texts_.
  struct Hash {
    using is_transparent = void;
    const PathSet* set;
    size_t operator()(std::string_view s) const;
    size_t operator()(std::uint32_t e) const { return (*this)((*set)[e]); }
  };
  struct Eq {
    using is_transparent = void;
    const PathSet* set;
    std::string_view text(std::string_view s) const { return s; }
    std::string_view text(std::uint32_t e) const { return (*set)[e]; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const { return text(a) == text(b); }
  };

  Stored store(std::string_view text, bool stable);

  std::string_view source_;
  std::string built_;
  std::vector<Stored> texts_;
  absl::flat_hash_set<std::uint32_t, Hash, Eq> index_;
};

}  // namespace aliasclasses
