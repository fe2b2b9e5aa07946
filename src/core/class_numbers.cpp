// Numbering the classes.
#include "class_numbers.h"

namespace aliasclasses {

// The class of a path is found by its representative; each member is
// linked to the next one of its class through the last member seen of it.
// A class's number is kept at its representative's place in classOf_ from
// the moment the class is made: the representative is a member, so that is
// the number its place gets anyway, and no table by representative is needed.
void ClassNumbers::number(ClassTable& equiv) {
  const std::uint32_t n = equiv.size();
  classOf_.assign(n, NONE);
  next_.assign(n, NONE);
  first_.clear();
  representative_.clear();
  size_.clear();
  std::vector<std::uint32_t> last;
  for (std::uint32_t e = 0; e < n; ++e) {
    const std::uint32_t rep = equiv.find(e);
    std::uint32_t c = classOf_[rep];
    if (c == NONE) {
      c = count();
      classOf_[rep] = c;
      first_.push_back(e);
      representative_.push_back(rep);
      size_.push_back(0);
      last.push_back(e);
    } else {
      next_[last[c]] = e;
      last[c] = e;
    }
    classOf_[e] = c;
    ++size_[c];
  }
}

std::vector<std::uint32_t> ClassNumbers::members(std::uint32_t c) const {
  std::vector<std::uint32_t> list;
  list.reserve(size_[c]);
  for (std::uint32_t m = first_[c]; m != NONE; m = next_[m]) list.push_back(m);
  return list;
}

std::string classText(const PathSet& setB, const std::vector<std::uint32_t>& members) {
  std::string text = "{ ";
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (i > 0) text += " , ";
    text += setB[members[i]];
    text += ' ';
  }
  text += '}';
  return text;
}

}  // namespace aliasclasses
