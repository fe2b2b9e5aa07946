// The streamed JSON layout, as dump(2) lays out a document: every entry of a
// non-empty container on a line of its own, indented two spaces a level, the
// closing bracket back at the container's depth, ": " after a key.
#include "json_stream.h"

#include <algorithm>
#include <cassert>

namespace aliasclasses {

namespace {

constexpr int kIndent = 2;
constexpr std::string_view kSpaces = "                                                                ";

}  // namespace

void JsonStream::newLine(std::size_t depth) {
  out_.put("\n");
  for (std::size_t n = depth * kIndent; n > 0;) {
    const std::size_t chunk = std::min(n, kSpaces.size());
    out_.put(kSpaces.substr(0, chunk));
    n -= chunk;
  }
}

void JsonStream::beginEntry() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.empty) out_.put(",");
  level.empty = false;
  newLine(levels_.size());
}

void JsonStream::open(char bracket, bool object) {
  assert(afterKey_ || levels_.empty() || !levels_.back().object);
  beginEntry();
  out_.put(std::string_view(&bracket, 1));
  levels_.push_back({object});
}

void JsonStream::close() {
  assert(!levels_.empty() && !afterKey_);
  const Level level = levels_.back();
  levels_.pop_back();
  if (!level.empty) newLine(levels_.size());
  out_.put(level.object ? "}" : "]");
}

void JsonStream::key(std::string_view name) {
  assert(!levels_.empty() && levels_.back().object && !afterKey_);
  beginEntry();
  out_.put(Json(name).dump());
  out_.put(": ");
  afterKey_ = true;
}

void JsonStream::value(const Json& v) {
  if (v.is_object()) {
    openObject();
    for (auto it = v.begin(); it != v.end(); ++it) field(it.key(), it.value());
    close();
  } else if (v.is_array()) {
    openArray();
    for (const Json& item : v) value(item);
    close();
  } else {
    assert(afterKey_ || levels_.empty() || !levels_.back().object);
    beginEntry();
    out_.put(v.dump());
  }
}

}  // namespace aliasclasses
