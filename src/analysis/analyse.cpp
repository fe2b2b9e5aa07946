// The one entry of the analysis: the phases in order, each table freed as
// soon as nothing that the request asks for reads it.
#include <algorithm>
#include <utility>
#if !ALIASCLASSES_ONE_THREAD
#include <sched.h>

#include <thread>
#endif

#include "analysis/result_state.h"

namespace aliasclasses {

namespace {

// What the recording keeps for a request.
unsigned recordedParts(unsigned keep) {
  unsigned parts = 0;
  if (keep & kKeepAssignments) parts |= Diagnostics::kAssignments;
  if (keep & kKeepWarnings) parts |= Diagnostics::kWarnings;
  if (keep & kKeepJoins) parts |= Diagnostics::kProvenance;
  if (keep & kKeepChains) parts |= Diagnostics::kChains;
  if (keep & kKeepRecordLines) parts |= Diagnostics::kPlaces;
  return parts;
}

// Tells a watcher of the merge loop's events, with the result they belong to.
class Follower : public Observer {
 public:
  Follower(const Result& result, MergeWatcher& watcher) : result_(result), watcher_(watcher) {}
  void assignmentMerge(std::size_t record, std::uint32_t j, std::uint32_t k) override {
    watcher_.assignmentMerge(result_, RecordId(static_cast<std::uint32_t>(record)), PathId(j),
                             PathId(k));
  }
  void merging(std::uint32_t x, std::uint32_t y, std::uint32_t pairs) override {
    watcher_.merging(result_, PathId(x), PathId(y), pairs);
  }
  void pair(std::uint32_t c, std::uint32_t n, std::uint32_t p, std::uint32_t q) override {
    watcher_.pair(result_, RelationId(c), RelationId(n), PathId(p), PathId(q));
  }

 private:
  const Result& result_;
  MergeWatcher& watcher_;
};

// The classes alone: every table goes once the last phase that reads it is
// over, so that numbering and the report need no more memory than the
// merges did.
void classesAlone(Analysis& a) {
  a.scan();
  a.releaseDeclarations();
  a.merge();
  a.releaseMergeTables();
  a.number();
  a.releaseClassTable();
}

// With a recording: the paths asked for are found while the set finds
// them at no cost (it frees its lookup tables once the relations are
// recorded), and only the declarations can go early.
void recorded(Analysis& a, Diagnostics& d, std::vector<PathId>& looked, std::uint32_t& paths,
              const Request& what) {
  a.scan();
  paths = a.setB().size();
  looked.reserve(what.lookups.size());
  for (const std::string& text : what.lookups)
    looked.push_back(PathId(a.setB().find(text)));
  if (!(what.keep & kKeepDeclarations)) a.releaseDeclarations();
  a.merge();
  a.number();
  d.finish();
}

// What a request keeps, with what each part brings along: the chains
// climb the joins, the warnings quote the assignments, and the assignments
// hold where their "=" stands; the places are read from the assignments.
unsigned keptWith(unsigned keep) {
  if (keep & kKeepChains) keep |= kKeepJoins;
  if (keep & (kKeepWarnings | kKeepPlaces)) keep |= kKeepAssignments;
  if (keep & kKeepAssignments) keep |= kKeepRecordLines;
  return keep;
}

// The threads asked for, or the default: the cores this process may run
// on, at most Request::kDefaultThreads, for an input large enough that a
// second thread pays for itself.
unsigned threadsFor(const Request& what, std::size_t bytes) {
#if ALIASCLASSES_ONE_THREAD
  (void)what;
  (void)bytes;
  return 1;
#else
  if (what.threads != 0) return what.threads;
  if (bytes < Request::kThreadsFrom) return 1;
  cpu_set_t cores;
  CPU_ZERO(&cores);
  const int count = sched_getaffinity(0, sizeof cores, &cores) == 0
                        ? CPU_COUNT(&cores)
                        : static_cast<int>(std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::clamp(count, 1, static_cast<int>(Request::kDefaultThreads)));
#endif
}

}  // namespace

Result analyse(std::string input, const Request& what) {
  const unsigned keep = keptWith(what.keep);
  Result result(std::make_unique<Result::State>(std::move(input), keep));
  Result::State& s = *result.s_;
  s.analysis.threads = threadsFor(what, s.analysis.input().size());
  if (keep == 0 && !what.watcher && what.lookups.empty()) {
    classesAlone(s.analysis);
    s.paths = s.analysis.setB().size();
    return result;
  }
  const unsigned parts = recordedParts(keep);
  s.diagnostics.emplace(s.analysis, parts);
  // A run that records nothing (a picture alone) is not observed at all.
  if (parts != 0) s.analysis.observe(&*s.diagnostics);
  std::optional<Follower> follower;
  if (what.watcher) {
    follower.emplace(result, *what.watcher);
    s.diagnostics->follow = &*follower;
  }
  recorded(s.analysis, *s.diagnostics, s.looked, s.paths, what);
  s.diagnostics->follow = nullptr;
  return result;
}

}  // namespace aliasclasses
