// The hash maps and sets of the analysis, by one name each. The command
// uses Abseil's flat tables; a build with ALIASCLASSES_STANDARD_TABLES (the
// WebAssembly module, for which Debian has no Abseil) uses the standard
// library's, with the two calls of Abseil's that the analysis makes:
// lazy_emplace() and capacity(). No output depends on the order of a
// table, so both give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#if ALIASCLASSES_STANDARD_TABLES
#include <functional>
#include <initializer_list>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#else
#include "absl/container/flat_hash_map.h"
#include "absl/container/flat_hash_set.h"
#include "absl/hash/hash.h"
#include "absl/strings/string_view.h"
#endif

namespace aliasclasses {

#if ALIASCLASSES_STANDARD_TABLES

// The standard hash, and one for tuples of hashable values.
template <class K>
struct DefaultHash : std::hash<K> {};
template <class... T>
struct DefaultHash<std::tuple<T...>> {
  std::size_t operator()(const std::tuple<T...>& t) const {
    return std::apply([](const T&... v) { return combined({std::hash<T>{}(v)...}); }, t);
  }
  static std::size_t combined(std::initializer_list<std::size_t> hashes) {
    std::size_t h = 0;
    for (std::size_t part : hashes)
      h = (h ^ part) * 0x9e3779b1u + (h >> 7);
    return h;
  }
};

template <class A, class B>
struct DefaultHash<std::pair<A, B>> {
  std::size_t operator()(const std::pair<A, B>& p) const {
    return DefaultHash<std::tuple<A, B>>::combined(
        {std::hash<A>{}(p.first), std::hash<B>{}(p.second)});
  }
};

template <class K, class V, class Hash = DefaultHash<K>, class Eq = std::equal_to<>>
using HashMap = std::unordered_map<K, V, Hash, Eq>;

template <class K, class Hash = DefaultHash<K>, class Eq = std::equal_to<>>
class HashSet : public std::unordered_set<K, Hash, Eq> {
 public:
  using std::unordered_set<K, Hash, Eq>::unordered_set;
  // The slots there are room for: the buckets.
  std::size_t capacity() const { return this->bucket_count(); }
  // The element equal to `key`, made by `make(construct)` when there is
  // none, which calls construct(element) once.
  template <class Key, class Make>
  auto lazy_emplace(const Key& key, Make&& make) {
    auto it = this->find(key);
    if (it == this->end()) make([&](K element) { it = this->insert(element).first; });
    return it;
  }
};

// The hash of a text, for the tables keyed by texts (text_hash.h); and
// HashOf(HashedText(bytes, size)), the one the word table keeps of a long word.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using HashedText = std::string_view;
inline std::size_t HashOf(HashedText s) { return std::hash<std::string_view>{}(s); }

#else

template <class K, class V, class Hash = absl::container_internal::hash_default_hash<K>,
          class Eq = absl::container_internal::hash_default_eq<K>>
using HashMap = absl::flat_hash_map<K, V, Hash, Eq>;

template <class K, class Hash = absl::container_internal::hash_default_hash<K>,
          class Eq = absl::container_internal::hash_default_eq<K>>
using HashSet = absl::flat_hash_set<K, Hash, Eq>;

// Abseil's hash of the bytes. The standard string view is not Abseil's own
// here, so Abseil's hash of it would fall back to the standard library's
// slower byte hash; these go through Abseil's.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const {
    return absl::Hash<absl::string_view>{}(absl::string_view(s.data(), s.size()));
  }
};
using HashedText = absl::string_view;
using absl::HashOf;

#endif

}  // namespace aliasclasses
