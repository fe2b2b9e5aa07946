// The streamed JSON layout, as dump(2) lays out a document: every entry of a
// non-empty container on a line of its own, indented two spaces a level, the
// closing bracket back at the container's depth, ": " after a key.
#include "json_stream.h"

#include <algorithm>
#include <cassert>
#include <string>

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
  assert(takesValue());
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

// dump(2) lays out a value from column 0, and a new line in its text is
// always one of the layout's, never inside a string (which shows it as \n):
// every line after the first moves right to the depth the value stands at.
void JsonStream::value(const Json& v) {
  assert(takesValue());
  beginEntry();
  const std::string text = v.dump(kIndent);
  std::string_view rest = text;
  for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    out_.put(rest.substr(0, end));
    newLine(levels_.size());
    rest.remove_prefix(end + 1);
  }
  out_.put(rest);
}

}  // namespace aliasclasses
