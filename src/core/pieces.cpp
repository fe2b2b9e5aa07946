// The scan in pieces: the input cut at line ends, the pieces scanned at
// once on worker threads, their words numbered in input order, and their
// tokens handed out in input order by the calling thread.
//
// Why a line end is a place where a scan may start afresh, rule by rule:
// no token holds a line end (names, numbers, "struct", the operators, "/*",
// "*/" and runs of skipped bytes hold none; a line end is white space, which
// gives no token, or a byte of the "any other byte" rule, which "." does not
// match), so no match goes across one; the only start condition, the one
// for the rest of a word after "struct", ends at any byte that is no letter,
// so every line starts in the first state; and the one rule that reads
// beyond its match, where the last "{" stands, reads a fact of the whole
// input that is known before the scan. What comments, definitions and
// declarations do to the tokens is the token stream's work, after the scan.
#include <algorithm>
#include <cstring>

#include "core/scanner.h"

#if ALIASCLASSES_ONE_THREAD

// A build with one thread (the WebAssembly module) scans on the calling
// thread only: scanAhead() leaves the scan there.
namespace aliasclasses {
struct Scanner::Ahead {};
void Scanner::DeleteAhead::operator()(Ahead* a) const { delete a; }
void Scanner::scanAhead(unsigned, std::size_t, WorkerTasks*) {}
void Scanner::wakeWorkers() {}
std::size_t Scanner::workerCount() const { return 0; }
void Scanner::work() {}
void Scanner::numberScanned() {}
void Scanner::takeAhead() {}
void Scanner::stopAhead() {}
}  // namespace aliasclasses

#else

#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace aliasclasses {

namespace {

constexpr std::size_t kLeastPieceBytes = std::size_t{16} << 10;
constexpr std::size_t kMostPieceBytes = std::size_t{256} << 10;
// Pieces for each worker, so that a worker done early finds another.
constexpr std::size_t kPiecesPerWorker = 8;
// About the input that the window of pieces scanned ahead holds, whatever
// the workers (more only where pieces of the least size, or lines longer
// than a piece, make it so): their tokens (16 bytes each, up to one for
// every two or three bytes of a dense input) are what the scan holds beyond
// one thread's run, so that more threads do not raise the peak further.
constexpr std::size_t kAheadBytes = std::size_t{1} << 20;

// The pieces scanned ahead at most, `window` of them: two for each worker,
// so that each finds the next while the calling thread takes one.
std::size_t windowOf(unsigned workers) { return 2 * std::size_t{workers} + 2; }

std::size_t chosenPieceBytes(std::size_t size, unsigned workers) {
  const std::size_t balanced = size / (std::size_t{workers} * kPiecesPerWorker);
  return std::clamp(std::min(balanced, kAheadBytes / windowOf(workers)), kLeastPieceBytes,
                    kMostPieceBytes);
}

// Where the piece that starts at `from` ends: at the first line end at
// least `pieceBytes` on; on a line longer than that, at the first place in
// the next `pieceBytes` between two bytes that no match holds both of; when
// neither comes, at the next line end, or the end of the input. Each byte
// is looked at once or twice, and by memchr() but for `pieceBytes` of them.
std::size_t pieceEnd(std::string_view input, std::size_t from, std::size_t pieceBytes) {
  const std::size_t least = std::max<std::size_t>(pieceBytes, 1);
  const std::size_t look = from + least - 1;
  if (look >= input.size()) return input.size();
  const char* const data = input.data();
  auto lineEndFrom = [&](std::size_t at, std::size_t most) -> std::size_t {
    const void* nl = std::memchr(data + at, '\n', std::min(input.size() - at, most));
    return nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - data) + 1 : 0;
  };
  if (const std::size_t end = lineEndFrom(look, least)) return end;
  const std::size_t stop = std::min(input.size(), look + 1 + least);
  for (std::size_t c = look + 1; c < stop; ++c)
    if (!oneMatchMayHold(data[c - 1], data[c])) return c;
  if (stop == input.size()) return stop;
  const std::size_t end = lineEndFrom(stop, input.size() - stop);
  return end ? end : input.size();
}

std::vector<std::uint32_t> pieceEnds(std::string_view input, std::size_t pieceBytes) {
  std::vector<std::uint32_t> ends;
  for (std::size_t from = 0; from < input.size(); from = ends.back())
    ends.push_back(static_cast<std::uint32_t>(pieceEnd(input, from, pieceBytes)));
  if (ends.empty()) ends.push_back(0);
  return ends;
}

}  // namespace

// A piece is waiting, scanned, or numbered (its tokens may be handed out).
// Workers take pieces in order, at most `window` pieces past the last one
// the calling thread is done with, so that the tokens kept stay bounded:
// piece i keeps its tokens in slot i % window, which piece i - window,
// handed out by then, left empty with its room, so that the slots are
// allocated and touched once, not once for each piece.
// Whichever worker finds the next piece to number scanned numbers it, and
// the ones after it that are scanned too; one at a time, so that the words
// are numbered in input order as on one thread.
struct Scanner::Ahead {
  enum State : int { kWaiting, kScanned, kNumbered };
  struct Piece {
    std::uint32_t from = 0, to = 0;
    std::exception_ptr error;  // what stopped its scan or its numbering
    std::atomic<int> state{kWaiting};
  };
  std::unique_ptr<Piece[]> pieces;
  std::unique_ptr<std::vector<PackedToken>[]> slots;  // `window` of them
  std::size_t count = 0;
  std::size_t window = 0;
  bool tellSkipped = false;
  std::atomic<std::size_t> next{0};      // the next piece to scan
  std::atomic<std::size_t> released{0};  // the pieces the calling thread is done with
  std::atomic<std::size_t> numbered{0};  // the pieces numbered, all from the first
  std::atomic<bool> numbering{false};    // whether a worker numbers
  std::atomic<bool> stop{false};
  // Changed whenever a worker may have something new to do: a piece let
  // go, a task, the stop. A worker that finds nothing waits for it.
  std::atomic<std::uint32_t> wakes{0};
  WorkerTasks* tasks = nullptr;
  std::size_t held = 0;  // the calling thread: the piece after the one handed out
  std::size_t at = 0;    // the calling thread: the next token of that piece to hand out
  std::vector<std::thread> threads;
};

void Scanner::DeleteAhead::operator()(Ahead* a) const { delete a; }

void Scanner::scanAhead(unsigned workers, std::size_t pieceBytes, WorkerTasks* tasks) {
  if (workers == 0) return;
  // No token has been handed out yet: the bytes under the scanner's cut,
  // if any, go back, and the buffer is read only from now on.
  state_.restore();
  const std::string_view input = source();
  const std::size_t bytes = pieceBytes ? pieceBytes : chosenPieceBytes(input.size(), workers);
  const std::vector<std::uint32_t> ends = pieceEnds(input, bytes);
  // One piece, or one that holds most of the input (a line with no place
  // to cut it), is scanned as well on the calling thread, without a copy.
  std::size_t longest = ends[0];
  for (std::size_t i = 1; i < ends.size(); ++i)
    longest = std::max<std::size_t>(longest, ends[i] - ends[i - 1]);
  if (ends.size() < 2 || longest > input.size() / 2) {
    state_.cutPiece(state_.start);
    return;
  }
  // A worker more than there are pieces would find none.
  workers = static_cast<unsigned>(std::min<std::size_t>(workers, ends.size()));
  ahead_.reset(new Ahead);
  Ahead& a = *ahead_;
  a.count = ends.size();
  a.pieces = std::make_unique<Ahead::Piece[]>(a.count);
  for (std::size_t i = 0; i < a.count; ++i) {
    a.pieces[i].from = i == 0 ? 0 : ends[i - 1];
    a.pieces[i].to = ends[i];
  }
  a.window = windowOf(workers);
  a.slots = std::make_unique<std::vector<PackedToken>[]>(a.window);
  // Each slot has room, made here once, for the tokens of a piece as long
  // as the longest (each token holds a byte at least, and the END token
  // comes once), up to twice the chosen size: so that no worker's slot is
  // grown by doubling, with the old and new room alive together, and so
  // that the room is the calling thread's, used again by the rest of the
  // analysis once the scan is over (a worker's own allocations would stay
  // with its thread's heap). Room that no token reaches is never touched.
  const std::size_t room = std::min(longest, 2 * bytes) + 1;
  for (std::size_t s = 0; s < a.window; ++s)
    a.slots[s].reserve(room);
  a.tellSkipped = state_.tellSkipped;
  a.tasks = tasks;
  for (unsigned w = 0; w < workers; ++w) {
    try {
      a.threads.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      break;
    }
  }
  // With no worker at all, the calling thread scans as before.
  if (a.threads.empty()) {
    ahead_.reset();
    state_.cutPiece(state_.start);
  }
}

// Each worker scans pieces while there are any, and runs tasks while it
// waits for room in the window and once the pieces are all taken.
void Scanner::work() {
  Ahead& a = *ahead_;
  std::string copy;
  auto idle = [&a](std::uint32_t woken) {
    if (!a.tasks || !a.tasks->runOne()) a.wakes.wait(woken);
  };
  for (;;) {
    const std::size_t i = a.next.fetch_add(1);
    if (i >= a.count) {
      for (std::uint32_t w = a.wakes.load(); !a.stop.load(); w = a.wakes.load())
        idle(w);
      return;
    }
    for (std::uint32_t w = a.wakes.load();
         i >= a.released.load(std::memory_order_acquire) + a.window; w = a.wakes.load()) {
      if (a.stop.load()) return;
      idle(w);
    }
    if (a.stop.load()) return;
    Ahead::Piece& p = a.pieces[i];
    try {
      // A copy of its own, so that the scanner library may end the piece
      // with its two NUL bytes while the next piece is scanned.
      copy.clear();
      copy.reserve(p.to - p.from + 2);
      copy.append(start_ + p.from, p.to - p.from).append(2, '\0');
      const char* brace = !state_.lastBrace || state_.lastBrace < start_ + p.from ? nullptr
                          : state_.lastBrace >= start_ + p.to ? copy.data() + (p.to - p.from)
                                                              : copy.data() + (state_.lastBrace -
                                                                               (start_ + p.from));
      scanPiece(copy, p.from, brace, a.tellSkipped, i + 1 == a.count, a.slots[i % a.window]);
    } catch (...) {
      p.error = std::current_exception();
    }
    p.state.store(Ahead::kScanned);
    numberScanned();
  }
}

// Numbers the pieces from the next one to number on, as long as they are
// scanned. A worker that finds another numbering leaves it to that one,
// which looks again, once it lets go, at the piece it stopped at.
void Scanner::numberScanned() {
  Ahead& a = *ahead_;
  for (;;) {
    if (a.numbering.exchange(true)) return;
    std::size_t k = a.numbered.load();
    while (k < a.count && a.pieces[k].state.load() == Ahead::kScanned && !a.stop.load()) {
      Ahead::Piece& p = a.pieces[k];
      std::vector<PackedToken>& tokens = a.slots[k % a.window];
      if (!p.error && words_) {
        try {
          for (std::size_t first = 0; first < tokens.size(); first += ScanState::kBatch)
            words_->number(tokens.data() + first,
                           std::min(ScanState::kBatch, tokens.size() - first));
        } catch (...) {
          p.error = std::current_exception();
        }
      }
      p.state.store(Ahead::kNumbered);
      a.numbered.store(++k);
      a.numbered.notify_all();
    }
    a.numbering.store(false);
    if (k >= a.count || a.stop.load() || a.pieces[k].state.load() != Ahead::kScanned) return;
  }
}

// Hands out the next batch of the piece being handed out, or, once it is
// all out, empties its slot and waits for the next.
void Scanner::takeAhead() {
  Ahead& a = *ahead_;
  if (a.held == 0 || a.at == a.slots[(a.held - 1) % a.window].size()) {
    if (a.held > 0) {
      a.slots[(a.held - 1) % a.window].clear();
      a.released.store(a.held, std::memory_order_release);
      a.wakes.fetch_add(1);
      a.wakes.notify_all();
    }
    for (std::size_t n = a.numbered.load(std::memory_order_acquire); n <= a.held;
         n = a.numbered.load(std::memory_order_acquire))
      a.numbered.wait(n);
    ++a.held;
    a.at = 0;
    if (a.pieces[a.held - 1].error) std::rethrow_exception(a.pieces[a.held - 1].error);
  }
  const std::vector<PackedToken>& tokens = a.slots[(a.held - 1) % a.window];
  current_ = tokens.data() + a.at;
  count_ = std::min(ScanState::kBatch, tokens.size() - a.at);
  a.at += count_;
  at_ = 0;
  if (words_ && fetchAhead_) words_->prefetch(current_, count_);
  // A piece may hold no token; the next one is taken then.
  if (count_ == 0) takeAhead();
}

std::size_t Scanner::workerCount() const { return ahead_ ? ahead_->threads.size() : 0; }

void Scanner::wakeWorkers() {
  if (!ahead_) return;
  ahead_->wakes.fetch_add(1);
  ahead_->wakes.notify_one();
}

void Scanner::stopAhead() {
  if (!ahead_) return;
  Ahead& a = *ahead_;
  a.stop.store(true);
  a.wakes.fetch_add(1);
  a.wakes.notify_all();
  for (std::thread& t : a.threads)
    t.join();
  ahead_.reset();
}

}  // namespace aliasclasses

#endif  // ALIASCLASSES_ONE_THREAD
