// The prefix relations.
#include "core/prefix_relations.h"

#include <algorithm>
#include <cassert>

namespace aliasclasses {

namespace {

// One or two delimiter bytes, as strtok takes a set of them.
struct Delimiters {
  char a, b;
  bool operator()(char c) const { return c == a || c == b; }
};

// The first position from `from` on whose byte is a delimiter (or, with
// `is` false, is not one); the size of the text when there is none.
std::size_t skipTo(std::string_view text, std::size_t from, Delimiters d, bool is) {
  while (from < text.size() && d(text[from]) != is)
    ++from;
  return from;
}

// The first two tokens of `text` split at the delimiters, as strtok gives
// them, and what is left of the text once the first token is cut off at the
// delimiter after it.
struct Split {
  std::string_view first, second, rest;
  bool two = false;
};

Split split(std::string_view text, Delimiters d) {
  Split s;
  s.rest = text;
  const std::size_t a = skipTo(text, 0, d, false);
  if (a == text.size()) return s;
  const std::size_t aEnd = skipTo(text, a, d, true);
  s.first = text.substr(a, aEnd - a);
  if (aEnd == text.size()) return s;
  s.rest = text.substr(0, aEnd);
  const std::size_t b = skipTo(text, aEnd + 1, d, false);
  if (b == text.size()) return s;
  s.second = text.substr(b, skipTo(text, b, d, true) - b);
  s.two = true;
  return s;
}

}  // namespace

std::uint32_t PrefixRelations::labelNumber(std::string_view text) {
  auto [it, added] = labels_.try_emplace(text, static_cast<std::uint32_t>(labelTexts_.size()));
  if (added) labelTexts_.push_back(text);
  return it->second;
}

void PrefixRelations::addToPrefixSet(std::uint32_t element, std::string_view label,
                                     std::uint32_t target) {
  assert(!built_);
  recorded_.push_back({element, Relation{labelNumber(label), target}});
}

// Relations are laid out element by element, so the owner of r is the last
// element whose relations begin at or before r.
std::uint32_t PrefixRelations::owner(std::uint32_t r) const {
  std::uint32_t low = 0, high = static_cast<std::uint32_t>(offsets_.size() - 1);
  while (high - low > 1) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (begin(mid) <= r) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return low;
}

void PrefixRelations::build(std::uint32_t elements) {
  assert(!built_);
  built_ = true;
  layOut(elements);
  std::vector<Recorded>().swap(recorded_);  // assigning {} would keep the capacity
  sortByLabel(elements);
}

// Lists are laid out one after another in element order. Within a list the
// head is the first relation recorded and the others follow newest first.
// The counts go two places up, so that after the sums offsets_[e + 1] is
// where list e begins; filling moves it on to where the list ends, which is
// where list e + 1 begins.
void PrefixRelations::layOut(std::uint32_t elements) {
  offsets_.assign(std::size_t{elements} + 2, 0);
  for (const Recorded& r : recorded_)
    ++offsets_[r.element + 2];
  for (std::size_t e = 2; e < offsets_.size(); ++e)
    offsets_[e] += offsets_[e - 1];
  relations_.resize(recorded_.size());
  for (const Recorded& r : recorded_)
    relations_[offsets_[r.element + 1]++] = r.relation;
  offsets_.pop_back();
  for (std::uint32_t e = 0; e < elements; ++e)
    if (end(e) - begin(e) > 2)
      std::reverse(relations_.begin() + begin(e) + 1, relations_.begin() + end(e));
}

void PrefixRelations::sortByLabel(std::uint32_t elements) {
  byLabel_.resize(relations_.size());
  for (std::uint32_t r = 0; r < byLabel_.size(); ++r)
    byLabel_[r] = r;
  auto byLabel = [this](std::uint32_t a, std::uint32_t b) {
    return relations_[a].label < relations_[b].label;
  };
  for (std::uint32_t e = 0; e < elements; ++e)
    if (end(e) - begin(e) > 1)
      std::stable_sort(byLabel_.begin() + begin(e), byLabel_.begin() + end(e), byLabel);
}

std::span<const std::uint32_t> PrefixRelations::withLabel(std::uint32_t e,
                                                          std::uint32_t label) const {
  const auto first = byLabel_.begin() + begin(e), last = byLabel_.begin() + end(e);
  const auto lower = std::partition_point(
      first, last, [&](std::uint32_t r) { return relations_[r].label < label; });
  const auto upper = std::partition_point(
      lower, last, [&](std::uint32_t r) { return relations_[r].label == label; });
  return {lower, upper};
}

void PrefixRelations::release() {
  std::vector<std::uint32_t>().swap(offsets_);
  std::vector<Relation>().swap(relations_);
  std::vector<std::uint32_t>().swap(byLabel_);
  decltype(labels_)().swap(labels_);
  std::vector<std::string_view>().swap(labelTexts_);
}

std::span<const Relation> PrefixRelations::list(std::uint32_t e) const {
  return {relations_.data() + begin(e), end(e) - begin(e)};
}

// Four tests per path, each of which may record one relation:
//   '&x'  : "*" from '&x' itself to 'x';
//   '*p'  : "*" from 'p' to '*p';
//   'p->f': 'f' from 'p' to 'p->f' (split at '-' and '>');
//   's.f' : 'f' from 's' to 's.f' (split at '.', in what the test before left).
// A base or a second token that is missing records nothing.
void prefixPass(const PathSet& setB, PrefixRelations& prefix, Observer* observer) {
  for (std::uint32_t i = 0; i < setB.size(); ++i) {
    const std::string_view path = setB[i];
    // Records the step `label` from `base` to path i, when base is a path.
    auto recordUnder = [&](std::string_view base, std::string_view label, bool found) {
      if (std::uint32_t b = found ? setB.find(base) : kNone; b != kNone) {
        prefix.addToPrefixSet(b, label, i);
      } else if (observer) [[unlikely]] {
        observer->relationNotRecorded(i, base, label);
      }
    };
    std::string_view work = path;
    if (path.front() == '&') prefix.addToPrefixSet(i, "*", setB.find(path.substr(1)));
    if (path.front() == '*') recordUnder(path.substr(1), "*", true);
    if (work.find('-') != std::string_view::npos) {
      const Split s = split(work, {'-', '>'});
      work = s.rest;
      recordUnder(s.first, s.second, s.two);
    }
    if (work.find('.') != std::string_view::npos) {
      const Split s = split(work, {'.', '.'});
      recordUnder(s.first, s.second, s.two);
    }
  }
  // The lookups by text are over once the relations are recorded, and the
  // lists are laid out without them; a later question by text makes them anew.
  setB.releaseLookups();
  prefix.build(setB.size());
}

}  // namespace aliasclasses
