// The trace of the assignment merge loop: one line per assignment of the
// table and one per pair of relations a merge looks at, in the words used
// for merges throughout ("merge(0, 2): 0 takes 2", "0 and 2 take 5"), with
// the path beside each index. A pair line is indented by the depth of the
// merge it belongs to. The members that take a representative are listed
// while their class is small; a larger class is named by its size, so that
// the trace stays in proportion to the merges.
#pragma once

#include <cstdint>
#include <vector>

#include "aliasclasses/analysis.h"
#include "text/text_out.h"
#include "outputs/wording.h"

namespace aliasclasses {

// What the trace needs the result to keep.
inline constexpr unsigned kTraceKeeps = kKeepRelations | kKeepJoins | kKeepRecordLines;

// Watches the merge loop (Request::watcher) and writes each line as it
// happens, from the result as far as it is made.
class Trace : public MergeWatcher {
 public:
  explicit Trace(TextOut& out) : say_(PutTo{&out}) {}
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  void assignmentMerge(const Result& r, RecordId record, PathId j, PathId k) override;
  void merging(const Result& r, PathId x, PathId y, std::uint32_t pairs) override;
  void pair(const Result& r, RelationId c, RelationId n, PathId p, PathId q) override;

 private:
  // The lines are written as they are made, piece by piece: a path may be
  // as long as the input.
  template <class... Parts>
  void say(const Parts&... parts) {
    say_(parts...);
  }
  void takers(const Result& r, std::uint32_t x);
  void lists(const Result& r, std::uint32_t x, std::uint32_t y, std::uint32_t pairs);
  void notAPath(const Result& r, std::size_t record);
  void side(std::string_view which, std::string_view text);
  void setUp(std::uint32_t paths);
  void join(std::uint32_t x, std::uint32_t y);

  SayTo say_;
  // The members of each class as a ring: from any member, the next one, round
  // to the first again. Two rings join by swapping one link of each.
  std::vector<std::uint32_t> ring_;
};

}  // namespace aliasclasses
