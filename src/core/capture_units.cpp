// The statement capture in stretches.
#include "core/capture_units.h"

#if !ALIASCLASSES_ONE_THREAD

#include <algorithm>

namespace aliasclasses {

namespace {

// About 25 KB of a dense input: enough that a stretch's own paths are
// found again within it, few enough that its tokens and paths stay in
// the caches of the thread that captures it.
constexpr std::size_t kUnitTokens = std::size_t{1} << 13;
// A stretch without a ";" is taken by the calling thread beyond this many
// times its size.
constexpr std::size_t kLongest = 8;

}  // namespace

CaptureUnits::CaptureUnits(Statements& statements, const Declarations& declarations,
                           PathSet& paths, Scanner& scanner, std::size_t unitTokens)
    : statements_(statements),
      declarations_(declarations),
      paths_(paths),
      scanner_(scanner),
      unitTokens_(unitTokens ? unitTokens : kUnitTokens),
      mostTokens_(kLongest * unitTokens_),
      current_(std::make_unique<Unit>()) {
  current_->tokens.reserve(unitTokens_ + ScanState::kBatch);
}

CaptureUnits::~CaptureUnits() {
  {
    const std::lock_guard<std::mutex> hold(queueLock_);
    queue_.clear();
  }
  scanner_.stopWorkers();
}

// A token that the stream hands on alone goes into the stretch as a run of
// one; the end of input ends the last stretch.
bool CaptureUnits::take(const Token& t) {
  if (here_) {
    const bool end = statements_.take(t);
    here_ = t.code != SEMI;
    return end;
  }
  const PackedToken p{static_cast<std::uint32_t>(t.text.data() - paths_.source().data()),
                      static_cast<std::uint32_t>(t.text.size()), t.code, t.word};
  if (t.code != END) {
    takeRun({&p, 1});
    return false;
  }
  noteSeen();
  current_->tokens.push_back(p);
  post();
  joinAll();
  statements_.finish();
  return true;
}

// A run goes into the stretch as it is up to the token that makes the
// stretch long enough, then up to the first ";" after it, where the
// stretch is posted, or to the longest a stretch gets.
void CaptureUnits::takeRun(std::span<const PackedToken> run) {
  while (!run.empty()) {
    if (here_) {
      const PackedToken& p = run.front();
      take(Token{p.code, paths_.source().substr(p.offset, p.length), p.word});
      run = run.subspan(1);
      continue;
    }
    noteSeen();
    std::vector<PackedToken>& tokens = current_->tokens;
    const std::size_t held = tokens.size();
    std::size_t k = held + 1 < unitTokens_ ? std::min(run.size(), unitTokens_ - held - 1) : 0;
    while (k < run.size() && run[k].code != SEMI && held + k + 1 < mostTokens_)
      ++k;
    const bool cut = k < run.size();
    tokens.insert(tokens.end(), run.begin(), run.begin() + (cut ? k + 1 : run.size()));
    run = run.subspan(cut ? k + 1 : run.size());
    if (!cut) return;
    if (tokens.back().code == SEMI && tokens.size() >= unitTokens_) {
      post();
    } else {
      takeHere();
    }
  }
}

// How far the declarations had come at the next token: they change only
// while a capture of the token stream takes tokens, so the stretch notes
// where they stood only when that differs from before.
void CaptureUnits::noteSeen() {
  Unit& u = *current_;
  const DeclarationsSeen seen{declarations_.variableCount(), declarations_.isdef()};
  if (u.seen.empty() || !(u.seen.back().second == seen))
    u.seen.emplace_back(static_cast<std::uint32_t>(u.tokens.size()), seen);
}

// A stretch, once joined, keeps the room its tokens took for the next one.
void CaptureUnits::recycle(std::unique_ptr<Unit> u) {
  u->tokens.clear();
  u->seen.clear();
  u->paths.reset();
  u->statements.reset();
  u->error = nullptr;
  u->state.store(kPosted);
  spare_.push_back(std::move(u));
}

// Posts the stretch for the workers; the first of those waiting is joined
// once more wait than there are workers and two: so that the workers
// seldom wait on the join, that the stretches held stay few, and that a
// stretch is always joined the same number of stretches later, whatever
// the threads do.
void CaptureUnits::post() {
  Unit* u = current_.get();
  waiting_.push_back(std::move(current_));
  if (spare_.empty()) {
    current_ = std::make_unique<Unit>();
    current_->tokens.reserve(unitTokens_ + ScanState::kBatch);
  } else {
    current_ = std::move(spare_.back());
    spare_.pop_back();
  }
  {
    const std::lock_guard<std::mutex> hold(queueLock_);
    queue_.push_back(u);
  }
  scanner_.wakeWorkers();
  if (waiting_.size() > scanner_.workerCount() + 2) joinFirst();
}

bool CaptureUnits::runOne() {
  Unit* u = nullptr;
  {
    const std::lock_guard<std::mutex> hold(queueLock_);
    if (queue_.empty()) return false;
    u = queue_.front();
    queue_.pop_front();
    u->state.store(kTaken);
  }
  capture(*u);
  u->state.store(kCaptured, std::memory_order_release);
  u->state.notify_all();
  return true;
}

// The stretch's tokens, each with the declarations as they stood at it;
// its tokens are freed once taken.
void CaptureUnits::capture(Unit& u) const {
  try {
    u.paths = std::make_unique<UnitPaths>(paths_.source());
    u.statements = std::make_unique<Statements>(declarations_, paths_, u.paths.get());
    feed(u, *u.statements);
  } catch (...) {
    u.error = std::current_exception();
  }
}

void CaptureUnits::feed(const Unit& u, Statements& to) const {
  const char* const source = paths_.source().data();
  std::size_t s = 0;
  for (std::size_t i = 0; i < u.tokens.size(); ++i) {
    if (s < u.seen.size() && u.seen[s].first == i) to.seeing(u.seen[s++].second);
    const PackedToken& p = u.tokens[i];
    to.take(Token{p.code, std::string_view(source + p.offset, p.length), p.word});
  }
}

// Joins the first stretch; one that no worker has taken yet is captured here.
void CaptureUnits::joinFirst() {
  Unit& u = *waiting_.front();
  bool here = false;
  {
    const std::lock_guard<std::mutex> hold(queueLock_);
    if (!queue_.empty() && queue_.front() == &u) {
      queue_.pop_front();
      u.state.store(kTaken);
      here = true;
    }
  }
  if (here) {
    capture(u);
  } else {
    for (int s = u.state.load(std::memory_order_acquire); s != kCaptured;
         s = u.state.load(std::memory_order_acquire))
      u.state.wait(s);
  }
  if (u.error) std::rethrow_exception(u.error);
  statements_.joinUnit(*u.statements);
  recycle(std::move(waiting_.front()));
  waiting_.pop_front();
}

void CaptureUnits::joinAll() {
  while (!waiting_.empty())
    joinFirst();
}

// Every stretch before this one is joined, so the calling thread's
// capture stands where this one starts and takes its tokens itself.
void CaptureUnits::takeHere() {
  joinAll();
  feed(*current_, statements_);
  statements_.seeingNow();
  current_->tokens.clear();
  current_->seen.clear();
  here_ = true;
}

}  // namespace aliasclasses

#endif  // !ALIASCLASSES_ONE_THREAD
