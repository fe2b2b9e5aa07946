// Numbering the classes.
#include "core/class_numbers.h"

namespace aliasclasses {

// The class of a path is found by its representative. A class's number is
// kept at its representative's place in classOf_: the representative is a
// member, so that is the number its place gets anyway, and no table by
// representative is needed. A first pass numbers the classes, so that the
// tables by class are made at their size; the second links each member to
// the next one of its class through the last member seen of it.
void ClassNumbers::number(ClassTable& equiv) {
  numbered_ = true;
  const std::uint32_t n = equiv.size();
  classOf_.assign(n, kNone);
  next_.assign(n, kNone);
  std::uint32_t classes = 0;
  for (std::uint32_t e = 0; e < n; ++e) {
    std::uint32_t& c = classOf_[equiv.find(e)];
    if (c == kNone) c = classes++;
  }
  first_.assign(classes, kNone);
  representative_.assign(classes, kNone);
  size_.assign(classes, 0);
  std::vector<std::uint32_t> last(classes, kNone);
  for (std::uint32_t e = 0; e < n; ++e) {
    const std::uint32_t rep = equiv.find(e), c = classOf_[rep];
    if (first_[c] == kNone) {
      first_[c] = e;
      representative_[c] = rep;
    } else {
      next_[last[c]] = e;
    }
    last[c] = e;
    classOf_[e] = c;
    ++size_[c];
  }
}

std::vector<std::uint32_t> ClassNumbers::members(std::uint32_t c) const {
  std::vector<std::uint32_t> list;
  list.reserve(size_[c]);
  for (std::uint32_t m = first_[c]; m != kNone; m = next_[m])
    list.push_back(m);
  return list;
}

}  // namespace aliasclasses
