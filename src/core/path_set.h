// The access-path set: distinct path texts in order of first appearance.
// Element i of the analysis is path i.
//
// A path of one of the regular shapes, `w`, `*w`, `&w`, `a.b` and `a->b`
// with words w, a and b, is found by its shape and the numbers of its words:
// a word's plain, "*" and "&" paths stand in one record of the word, and
// the paths made of two words in a table keyed by both numbers. Every other
// text is found by its text. Which way a text goes depends only on its
// bytes, so a text built in any way finds the path that has it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/lock.h"
#include "aliasclasses/none.h"
#include "core/pair_table.h"
#include "core/path_shape.h"
#include "text/text_hash.h"
#include "text/text_store.h"
#include "core/tokens.h"
#include "core/word_table.h"

namespace aliasclasses {

class PathSet {
 public:
  // The regular shapes (path_shape.h reads them).
  using Shape = PathShape;

  // Stable texts that lie in `source` are kept as offsets into it; every
  // other text is copied once. `source` must be followed by two more bytes.
  explicit PathSet(std::string_view source = {});
  PathSet(const PathSet&) = delete;
  PathSet& operator=(const PathSet&) = delete;

  // Appends `text` if absent and gives its element index either way. A
  // stable text (one that outlives the set, such as a view of the input)
  // need not be copied; any other is.
  std::uint32_t append(std::string_view text, bool stable) { return insert(text, stable).first; }
  // The same, and whether the text was appended.
  std::pair<std::uint32_t, bool> insert(std::string_view text, bool stable);
  // The element index of `text`, or kNone.
  std::uint32_t find(std::string_view text) const { return find(text, true); }
  // The same, for threads that look up at once while nothing scans and the
  // set does not change: without the word table's lock, and with its
  // lookups in place (not released).
  std::uint32_t findWhileFixed(std::string_view text) const { return find(text, false); }

  // The number of a word (a letter, then letters and digits).
  std::uint32_t word(std::string_view w);
  // The numbers of words that lie in the source, into `out`: a batch at a
  // time, each word's slot fetched ahead of its lookup. The scanner may
  // call this on a thread of its own; the word table is locked for it.
  void words(std::span<const std::string_view> batch, std::uint32_t* out);
  // Fetches the paths of the names in a batch of tokens, and of the
  // two-word paths it spells, ahead of their use.
  void prefetch(const PackedToken* batch, std::size_t count) const;
  // The same as insert(), for a text known to have the shape `shape` with
  // the words numbered `a` and (for the two-word shapes) `b`.
  std::pair<std::uint32_t, bool> insertShaped(Shape shape, std::uint32_t a, std::uint32_t b,
                                              std::string_view text, bool stable);

  // Frees the tables that find paths, once every path is in; the next
  // lookup or insertion makes them anew from the paths' texts.
  void releaseLookups() const;

  std::string_view operator[](std::uint32_t element) const { return store_[texts_[element]]; }
  // Where the text of `element` lies in the source, or kNone for a copy.
  std::uint32_t sourceOffset(std::uint32_t element) const {
    return store_.sourceOffset(texts_[element]);
  }
  std::uint32_t size() const { return static_cast<std::uint32_t>(texts_.size()); }
  // The text that stable paths are views of.
  std::string_view source() const { return store_.source(); }

 private:
  // The paths of one word.
  struct WordPaths {
    std::uint32_t plain = kNone, deref = kNone, address = kNone;
  };
  // The element slot of a shaped path, made when absent; null for Other.
  std::uint32_t* slotOf(Shape shape, std::uint32_t a, std::uint32_t b);
  std::uint32_t lookUp(Shape shape, std::uint32_t a, std::uint32_t b) const;
  std::uint32_t find(std::string_view text, bool locked) const;
  std::uint32_t add(std::string_view text, bool stable);
  std::pair<std::uint32_t, bool> insertOther(std::string_view text, bool stable);

  // Makes the lookup tables anew after releaseLookups().
  void rebuild() const;
  void index(std::uint32_t element);

  // The size of a cache line on the processors the tool is built for.
  static constexpr std::size_t kCacheLine = 64;
  // Below this many elements the table grows by itself.
  static constexpr std::size_t kRegrownFrom = 1 << 12;
  void regrow();

  TextStore store_;
  std::vector<TextStore::Ref> texts_;
  // The lookup tables, which a lookup after releaseLookups() makes anew.
  // The word table and its lock, which a worker writes as it numbers the
  // words of a piece while the calling thread inserts paths, stand on
  // cache lines of their own: a write there would otherwise take from the
  // calling thread the line of the members around them, which it reads at
  // every insertion (a fifth of the run on one shape).
  alignas(kCacheLine) mutable WordTable words_;  // under wordsLock_
  mutable Lock wordsLock_;  // the word table, which a scanning thread fills
  alignas(kCacheLine) mutable std::vector<WordPaths> byWord_;
  mutable PairTable pairs_;
  // The elements of the other texts, looked up by their texts.
  mutable ByText < PathSet, &PathSet::operator[]> ::Set index_;
  mutable std::vector<std::uint32_t> others_;  // the elements index_ holds, in element order
  mutable bool released_ = false;
};

}  // namespace aliasclasses
