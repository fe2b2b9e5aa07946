// The statement capture in stretches, on the scan's workers. The token
// stream hands its tokens to take() on the calling thread, which cuts them
// into stretches at a ";" that reaches the capture: after one, a statement
// starts with nothing carried from before it, so a stretch is captured on
// its own, into paths of its own (unit_paths.h), with the declarations as
// far as they had come at each of its tokens. The stretches are joined
// into the set and the assignment table in input order, which makes the
// same paths, numbers and assignments as one capture of every token.
//
// A stretch that runs long without a ";" (a right side of a megabyte) is
// taken by the capture of the calling thread itself, up to the next ";",
// so that the tokens held stay bounded.
//
// A build with ALIASCLASSES_ONE_THREAD (the WebAssembly module) has no
// workers, and so none of this: its capture takes every token itself.
#pragma once

#if !ALIASCLASSES_ONE_THREAD

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "core/declarations.h"
#include "core/path_set.h"
#include "core/scanner.h"
#include "core/statements.h"
#include "core/tokens.h"
#include "core/unit_paths.h"
#include "core/worker_tasks.h"

namespace aliasclasses {

class CaptureUnits final : public WorkerTasks {
 public:
  // `statements` is the capture of the calling thread, where a statement
  // starts; `scanner` scans ahead on workers, which run the stretches'
  // captures through runOne(). `unitTokens` is the tokens of a stretch
  // (it ends at the first ";" from there on); 0 for the size of the
  // tool's own choice. Any size gives the same capture.
  CaptureUnits(Statements& statements, const Declarations& declarations, PathSet& paths,
               Scanner& scanner, std::size_t unitTokens = 0);
  // Stops the workers, once each is done with the stretch it captures.
  ~CaptureUnits();
  CaptureUnits(const CaptureUnits&) = delete;
  CaptureUnits& operator=(const CaptureUnits&) = delete;

  // The token stream's caller: true at the end of input, once every
  // stretch is joined and every side resolved.
  bool take(const Token& t);
  // The same, for a run of tokens that the token stream passes straight on.
  void takeRun(std::span<const PackedToken> run);
  bool runOne() override;

 private:
  enum State : int { kPosted, kTaken, kCaptured };
  struct Unit {
    std::vector<PackedToken> tokens;
    // From which token on the declarations stood how far.
    std::vector<std::pair<std::uint32_t, DeclarationsSeen>> seen;
    std::unique_ptr<UnitPaths> paths;
    std::unique_ptr<Statements> statements;
    std::exception_ptr error;
    std::atomic<int> state{kPosted};
  };

  void noteSeen();
  void post();
  void recycle(std::unique_ptr<Unit> u);
  void capture(Unit& u) const;
  // Hands the stretch's tokens to `to`, each with the declarations as they stood at it.
  void feed(const Unit& u, Statements& to) const;
  void joinFirst();
  void joinAll();
  void takeHere();

  Statements& statements_;
  const Declarations& declarations_;
  PathSet& paths_;
  Scanner& scanner_;
  const std::size_t unitTokens_, mostTokens_;
  std::unique_ptr<Unit> current_;
  // Stretches joined, kept with their room for the next ones.
  std::vector<std::unique_ptr<Unit>> spare_;
  // The calling thread's own: the stretches posted and not yet joined, in
  // order; at most one for each worker and two more.
  std::deque<std::unique_ptr<Unit>> waiting_;
  // Those that no thread has taken yet, in order, for the workers.
  std::mutex queueLock_;
  std::deque<Unit*> queue_;
  // Whether the calling thread's capture takes the tokens, up to a ";".
  bool here_ = false;
};

}  // namespace aliasclasses

#endif  // !ALIASCLASSES_ONE_THREAD
