// Texts kept as a 32-bit offset and size each: into the source when they
// lie in it, else into one buffer of copies. Keeping texts this way costs
// eight bytes a text instead of a view's sixteen, and no allocation each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "aliasclasses/none.h"

namespace aliasclasses {

class TextStore {
 public:
  struct Ref {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;  // kCopied is set for a text in the buffer of copies
  };

  explicit TextStore(std::string_view source = {}) : source_(source) {}
  // Only before any text is kept.
  void setSource(std::string_view source) { source_ = source; }
  std::string_view source() const { return source_; }

  // A stable text (one that outlives the store) that lies in the source is
  // kept as its offset; any other is copied. Texts of 2^31 bytes or more,
  // and copies beyond 4 GiB in all, run out of memory (see out_of_memory.h).
  Ref keep(std::string_view text, bool stable = true);
  std::string_view operator[](Ref r) const {
    return {((r.size & kCopied) ? copies_.data() : source_.data()) + r.offset, r.size & ~kCopied};
  }
  // Where a kept text starts in the source, or kNone for a copy.
  std::uint32_t sourceOffset(Ref r) const { return (r.size & kCopied) ? kNone : r.offset; }

 private:
  static constexpr std::uint32_t kCopied = 0x80000000u;
  std::string_view source_;
  std::string copies_;
};

}  // namespace aliasclasses
