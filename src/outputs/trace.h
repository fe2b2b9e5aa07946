// The trace of the assignment merge loop: one line per assignment of the
// table and one per pair of relations a merge looks at, in the words used
// for merges throughout ("merge(0, 2): 0 takes 2", "0 and 2 take 5"), with
// the path beside each index. A pair line is indented by the depth of the
// merge it belongs to. The members that take a representative are listed
// while their class is small; a larger class is named by its size, so that
// the trace stays in proportion to the merges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "alias_classes.h"
#include "analysis.h"
#include "diagnostics.h"
#include "observer.h"
#include "provenance.h"
#include "text_out.h"
#include "wording.h"

namespace aliasclasses {

// Made before the analysis runs, it follows the recording `diagnostics`
// of the analysis, which tells it of each event of the merge loop after
// its provenance has recorded it.
class Trace : public Observer {
 public:
  Trace(const Analysis& analysis, Diagnostics& diagnostics, TextOut& out);
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  void assignmentMerge(std::size_t record, std::uint32_t j, std::uint32_t k) override;
  void pair(std::uint32_t c, std::uint32_t n, std::uint32_t p, std::uint32_t q) override;
  void merging(std::uint32_t x, std::uint32_t y) override;

 private:
  // The lines are written as they are made, piece by piece: a path may be
  // as long as the input.
  template <class... Parts>
  void say(const Parts&... parts) {
    say_(parts...);
  }
  NumberedPath path(std::uint32_t e) const { return {setB_, e}; }
  void takers(std::uint32_t x);
  void lists(std::uint32_t x, std::uint32_t y);
  void notAPath(std::size_t record, const AssignRecord& r);
  void side(std::string_view which, std::string_view text);
  void setUp();
  bool anyPair(std::uint32_t x, std::uint32_t y) const;
  void join(std::uint32_t x, std::uint32_t y);

  const PathSet& setB_;
  const PrefixRelations& prefix_;
  const std::vector<AssignRecord>& records_;
  const Diagnostics& diagnostics_;
  const Provenance& provenance_;
  SayTo say_;
  // The members of each class as a ring: from any member, the next one, round
  // to the first again. Two rings join by swapping one link of each.
  std::vector<std::uint32_t> ring_;
  std::vector<std::uint32_t> sizes_;  // by representative
};

}  // namespace aliasclasses
