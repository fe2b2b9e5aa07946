// The prefix relations.
#include "core/prefix_relations.h"

#include "core/path_shape.h"

#include <algorithm>
#include <array>
#include <cassert>
#if !ALIASCLASSES_ONE_THREAD
#include <system_error>
#include <thread>
#endif

namespace aliasclasses {

std::uint32_t PrefixRelations::labelNumber(std::string_view text) {
  auto [it, added] = labels_.try_emplace(text, static_cast<std::uint32_t>(labelTexts_.size()));
  if (added) labelTexts_.push_back(text);
  return it->second;
}

void PrefixRelations::addToPrefixSet(std::uint32_t element, std::string_view label,
                                     std::uint32_t target) {
  addNumbered(element, Relation{labelNumber(label), target});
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
  recorded_ = {};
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

namespace {

// What one path gives, looked up: its steps as pathSteps() reads them,
// each with the element of its base (kNone when the base is no path, or
// not looked for). A step is a relation from the base with its label to
// the path, or for "&x" the relation "*" from the path to the base.
struct Steps {
  PathSteps text;
  std::array<std::uint32_t, 3> base;
};

template <class Find>
Steps stepsOf(std::string_view path, Find&& find) {
  Steps s{pathSteps(path), {}};
  for (std::uint32_t k = 0; k < s.text.count; ++k) {
    const PathStep& t = s.text.step[k];
    s.base[k] = t.based ? find(t.base) : kNone;
  }
  return s;
}

// Records the steps of path i, in order.
void record(std::uint32_t i, const Steps& s, PrefixRelations& prefix, Observer* observer) {
  for (std::uint32_t k = 0; k < s.text.count; ++k) {
    const PathStep& t = s.text.step[k];
    if (t.address) {
      prefix.addToPrefixSet(i, t.label, s.base[k]);
    } else if (s.base[k] != kNone) {
      prefix.addToPrefixSet(s.base[k], t.label, i);
    } else if (observer) [[unlikely]] {
      observer->relationNotRecorded(i, t.base, t.label);
    }
  }
}

#if !ALIASCLASSES_ONE_THREAD
// The paths a block holds: what the threads find for one block, its
// relations with their labels, is all that is kept beside the recorded
// relations at a time.
constexpr std::uint32_t kBlock = 1 << 16;
// Fewer paths are looked up sooner than threads are started.
constexpr std::uint32_t kThreadsFrom = 1 << 12;

// Runs stretch(from, to) over 0 to n, cut into `threads` stretches, each on
// a thread of its own; the calling thread takes the first, and, one by
// one, those that no thread can be had for.
template <class Stretch>
void onThreads(std::size_t n, unsigned threads, Stretch&& stretch) {
  const std::size_t each = (n + threads - 1) / threads;
  std::vector<std::thread> helpers;
  std::size_t from = each;
  for (; from < n; from += each) {
    try {
      helpers.emplace_back(stretch, from, std::min(n, from + each));
    } catch (const std::system_error&) {
      break;  // the calling thread takes the rest
    }
  }
  stretch(std::size_t{0}, std::min(n, each));
  for (; from < n; from += each)
    stretch(from, std::min(n, from + each));
  for (std::thread& h : helpers)
    h.join();
}

// The relations of a stretch of paths, in the order they are recorded,
// with labels numbered in the stretch's own order of first use; and, for
// an observer, the steps not recorded, in order.
struct Stretch {
  struct Found {
    std::uint32_t element;
    Relation relation;
  };
  struct Missing {
    std::uint32_t path;
    std::string_view base, label;
  };
  std::vector<Found> found;
  std::vector<Missing> missing;
  std::vector<std::string_view> labels;
  HashMap<std::string_view, std::uint32_t, TextHash> numbers;

  std::uint32_t label(std::string_view text) {
    auto [it, added] = numbers.try_emplace(text, static_cast<std::uint32_t>(labels.size()));
    if (added) labels.push_back(text);
    return it->second;
  }
  // What record() records of path i, and tells an observer when `observed`.
  void take(std::uint32_t i, const Steps& s, bool observed) {
    for (std::uint32_t k = 0; k < s.text.count; ++k) {
      const PathStep& t = s.text.step[k];
      if (t.address) {
        found.push_back({i, {label(t.label), s.base[k]}});
      } else if (s.base[k] != kNone) {
        found.push_back({s.base[k], {label(t.label), i}});
      } else if (observed) {
        missing.push_back({i, t.base, t.label});
      }
    }
  }
};

// Each thread takes a stretch of the block apart; the calling thread then
// records the stretches in order, each label numbered as it would have
// been in order, and tells the observer what was not recorded, in order.
void recordBlock(const PathSet& setB, std::uint32_t first, std::uint32_t count,
                 std::vector<Stretch>& stretches, PrefixRelations& prefix, Observer* observer,
                 unsigned threads) {
  const std::size_t each = (std::size_t{count} + threads - 1) / threads;
  onThreads(count, threads, [&](std::size_t from, std::size_t to) {
    Stretch& s = stretches[from / each];
    s.found.clear();
    s.missing.clear();
    s.labels.clear();
    s.numbers.clear();
    for (std::size_t k = from; k < to; ++k) {
      const auto i = first + static_cast<std::uint32_t>(k);
      s.take(i, stepsOf(setB[i], [&](std::string_view t) { return setB.findWhileFixed(t); }),
             observer != nullptr);
    }
  });
  std::vector<std::uint32_t> numbers;
  for (std::size_t from = 0; from < count; from += each) {
    const Stretch& s = stretches[from / each];
    numbers.clear();
    for (std::string_view label : s.labels)
      numbers.push_back(prefix.labelNumber(label));
    for (const Stretch::Found& f : s.found)
      prefix.addNumbered(f.element, {numbers[f.relation.label], f.relation.target});
    for (const Stretch::Missing& m : s.missing)
      observer->relationNotRecorded(m.path, m.base, m.label);
  }
}
#endif

}  // namespace

void prefixPass(const PathSet& setB, PrefixRelations& prefix, Observer* observer,
                unsigned threads) {
  const std::uint32_t paths = setB.size();
#if !ALIASCLASSES_ONE_THREAD
  if (threads > 1 && paths >= kThreadsFrom) {
    std::vector<Stretch> stretches(threads);
    for (std::uint32_t first = 0; first < paths; first += kBlock)
      recordBlock(setB, first, std::min(kBlock, paths - first), stretches, prefix, observer,
                  threads);
  } else
#endif
  {
    (void)threads;
    for (std::uint32_t i = 0; i < paths; ++i)
      record(i, stepsOf(setB[i], [&](std::string_view t) { return setB.find(t); }), prefix,
             observer);
  }
  // The lookups by text are over once the relations are recorded, and the
  // lists are laid out without them; a later question by text makes them anew.
  setB.releaseLookups();
  prefix.build(setB.size());
}

}  // namespace aliasclasses
