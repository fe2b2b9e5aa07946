// The paths that the statements of one stretch of the input name, found
// on a thread of its own before the set of the whole input has them: each
// distinct path once, in order of its first appearance in the stretch,
// with the field paths that the stretch asks for where it asks for them.
// Joined into the set in that order, they give it the same paths in the
// same order as the statements taken one by one would.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/path_shape.h"
#include "text/hash_tables.h"
#include "text/text_hash.h"
#include "text/text_store.h"

namespace aliasclasses {

// How far the declarations had come at a place of the input: the variables
// declared and the definitions completed by then. A later declaration
// leaves what came before it as it was, so the tables of the whole input,
// read as far as this, answer as they would have there.
struct DeclarationsSeen {
  std::uint32_t variables = 0;
  int definitions = 0;
  bool operator==(const DeclarationsSeen&) const = default;
};

class UnitPaths {
 public:
  // A path, as the set is to be given it: its shape and words (Other: by
  // its text alone), and its text, a view of the source or a copy.
  struct Path {
    TextStore::Ref text;
    std::uint32_t a = 0, b = 0;
    PathShape shape = PathShape::Other;
  };
  // A request for the field paths of the structure variable `name` (a
  // path of the stretch), whose text and word are given, as the
  // declarations stood then; it comes after the paths numbered below
  // `after`. With `ifAdded`, only if path `name`, the one just before it,
  // is new to the set.
  struct Fields {
    std::uint32_t after;
    std::uint32_t name;
    std::uint32_t textOffset, textLength;
    std::uint32_t word;
    DeclarationsSeen seen;
    bool ifAdded;
  };

  // Texts that lie in `source` are kept as offsets into it.
  explicit UnitPaths(std::string_view source);
  UnitPaths(const UnitPaths&) = delete;
  UnitPaths& operator=(const UnitPaths&) = delete;

  // The number of the path of that shape and words (or, for Other, that
  // text) in the stretch, and whether it is new to it.
  std::pair<std::uint32_t, bool> shaped(PathShape shape, std::uint32_t a, std::uint32_t b,
                                        std::string_view text, bool stable);
  std::pair<std::uint32_t, bool> other(std::string_view text, bool stable);
  void fields(std::uint32_t name, std::string_view text, std::uint32_t word,
              DeclarationsSeen seen, bool ifAdded);

  std::uint32_t size() const { return static_cast<std::uint32_t>(paths_.size()); }
  const Path& path(std::uint32_t i) const { return paths_[i]; }
  std::string_view text(std::uint32_t i) const { return store_[paths_[i].text]; }
  // Whether the text of path i is a view of the source, not a copy.
  bool inSource(std::uint32_t i) const { return store_.sourceOffset(paths_[i].text) != kNone; }
  const std::vector<Fields>& fieldRequests() const { return fields_; }
  std::string_view source() const { return store_.source(); }

 private:
  std::pair<std::uint32_t, bool> found(HashMap<std::uint64_t, std::uint32_t>& table,
                                       std::uint64_t key, PathShape shape, std::uint32_t a,
                                       std::uint32_t b, std::string_view text, bool stable);

  TextStore store_;
  std::vector<Path> paths_;
  // The shaped paths by shape and words: one word, and two.
  HashMap<std::uint64_t, std::uint32_t> oneWord_, twoWords_;
  ByText<UnitPaths, &UnitPaths::text>::Set others_{0, {this}, {this}};
  std::vector<Fields> fields_;
};

}  // namespace aliasclasses
