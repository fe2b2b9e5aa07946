// The paths of one stretch.
#include "core/unit_paths.h"

#include "aliasclasses/none.h"
#include "core/pair_table.h"
#include "text/out_of_memory.h"

namespace aliasclasses {

// Gives each distinct path its index in paths_ as its number: shaped paths are matched by keys
// built from word numbers, the others by their text. Field requests go into a separate list that
// notes how many paths came before them.
UnitPaths::UnitPaths(std::string_view source) : store_(source) {}

std::pair<std::uint32_t, bool> UnitPaths::found(HashMap<std::uint64_t, std::uint32_t>& table,
                                                std::uint64_t key, PathShape shape,
                                                std::uint32_t a, std::uint32_t b,
                                                std::string_view text, bool stable) {
  // Keeps every path number below kNone.
  if (paths_.size() >= kNone) outOfMemory();
  // size() is read before the push, so a new key maps to the index its path is about to take.
  const auto [it, added] = table.try_emplace(key, size());
  if (added) paths_.push_back({store_.keep(text, stable), a, b, shape});
  return {it->second, added};
}

// The keys are those of the set's own tables: a word and its shape, or two
// words and the separator between them.
std::pair<std::uint32_t, bool> UnitPaths::shaped(PathShape shape, std::uint32_t a,
                                                 std::uint32_t b, std::string_view text,
                                                 bool stable) {
  if (shape == PathShape::Other) return other(text, stable);
  if (shape == PathShape::Dot || shape == PathShape::Arrow)
    return found(twoWords_, PairTable::key(a, shape == PathShape::Arrow, b), shape, a, b, text,
                 stable);
  // The shape takes the low three bits: word 5 gives 40 plus the shape's value. `b` plays no part
  // and is stored as 0.
  return found(oneWord_, std::uint64_t{a} << 3 | static_cast<std::uint64_t>(shape), shape, a, 0,
               text, stable);
}

std::pair<std::uint32_t, bool> UnitPaths::other(std::string_view text, bool stable) {
  if (paths_.size() >= kNone) outOfMemory();
  bool added = false;
  // The set holds only numbers and reads their texts through text(), so the path is pushed before
  // its number is constructed.
  auto it = others_.lazy_emplace(text, [&](const auto& construct) {
    paths_.push_back({store_.keep(text, stable), 0, 0, PathShape::Other});
    added = true;
    construct(size() - 1);
  });
  return {*it, added};
}

void UnitPaths::fields(std::uint32_t name, std::string_view text, std::uint32_t word,
                       DeclarationsSeen seen, bool ifAdded) {
  // With three paths so far, `after` is 3: the request follows paths 0 to 2. `text` must lie in
  // the source, since only its offset is kept.
  fields_.push_back({size(), name, static_cast<std::uint32_t>(text.data() - source().data()),
                     static_cast<std::uint32_t>(text.size()), word, seen, ifAdded});
}

}  // namespace aliasclasses
