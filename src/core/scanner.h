// The scanner: turns the input bytes into tokens. The token rules fill a
// batch of compact records at a time, so the scanner's own loop runs on
// from token to token; next() hands them out one by one. It only
// classifies; what a comment, a type keyword or a structure definition does
// to the tokens around it is the token stream's work.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "aliasclasses/scan_error.h"
#include "core/tokens.h"
#include "core/word_numbering.h"
#include "core/worker_tasks.h"

namespace aliasclasses {

// Whether one match of the token rules may hold both bytes where they stand
// side by side, or look at the second. Between two bytes that no match
// holds both of, a scan may be cut and go on afresh.
bool oneMatchMayHold(char a, char b);

// Where the scan stands; the rule actions read and advance it.
//
// The scanner library keeps the sizes of its buffer and of a match in
// `int`s, so the input is handed to it in pieces of at most kPieceBytes,
// each scanned in place: while a piece is scanned, two NUL bytes stand at
// its end (`cut`) on the input's own bytes, which are given back when the
// scan moves on. A piece ends where no token can go across, but for a run
// longer than a piece in which every place may lie inside a token (a name
// of a gigabyte); such a cut is `forced`, and the token that reaches it is
// settled before its batch is handed out.
struct ScanState {
  static constexpr std::size_t kBatch = 256;
  static constexpr std::size_t kPieceBytes = std::size_t{1} << 30;
  // The smallest piece: longer than any token a forced cut may drop.
  static constexpr std::size_t kLeastPiece = 8;

  char* start = nullptr;            // the first byte of the input
  std::size_t size = 0;             // the bytes of the input, without the two NUL bytes
  const char* lastBrace = nullptr;  // the last "{" of the input, or null
  bool tellSkipped = false;         // whether skipped name bytes come as SKIPPED tokens
  std::size_t count = 0;            // tokens in the batch
  PackedToken* batch = nullptr;     // room for kBatch tokens
  std::size_t pieceBytes = kPieceBytes;
  char* cut = nullptr;     // the end of the piece being scanned
  bool forced = false;     // whether a token may go across `cut`
  char under[2] = {0, 0};  // the input's bytes under the NUL bytes at `cut`

  // True when a "{" stands anywhere at or after `from`.
  bool braceAfter(const char* from) const { return lastBrace && lastBrace >= from; }
  // Records a token; true when the batch is full and may be handed out.
  bool push(int code, const char* text, std::size_t length) {
    batch[count++] = {static_cast<std::uint32_t>(text - start), static_cast<std::uint32_t>(length),
                      code, kWordNotLooked};
    return count == kBatch && !reachesForcedCut();
  }
  // Whether the last token ends at a forced cut, where it may go on.
  bool reachesForcedCut() const {
    const PackedToken& t = batch[count - 1];
    return forced && start + t.offset + t.length == cut;
  }
  bool atLastPiece() const { return cut == start + size; }
  // Puts the NUL bytes at the end of the piece that starts at `from`.
  void cutPiece(char* from);
  // Gives the input's bytes under the NUL bytes back.
  void restore() { cut[0] = under[0], cut[1] = under[1]; }
  // Restores the bytes, settles the token that reached a forced cut, and
  // tells where the next piece starts.
  char* uncut();
};

class Scanner {
 public:
  // `buffer` holds the input followed by two NUL bytes; it is scanned in
  // place (the bytes are as they were whenever a token is handed out) and
  // must outlive the scanner and every token text. With
  // `tellSkipped`, runs of bytes that a name could hold but no rule takes
  // come as SKIPPED tokens instead of being passed over.
  // `pieceBytes` bounds the pieces the scanner library is given.
  explicit Scanner(std::string& buffer, bool tellSkipped = false,
                   std::size_t pieceBytes = ScanState::kPieceBytes);
  ~Scanner();
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // Hands every batch to `words` as it is scanned, to number the words of
  // its names, and again before it is handed out, to fetch ahead.
  void numberWords(WordNumbering& words) { words_ = &words; }
  // Whether batches are handed to the numbering to fetch ahead: not when
  // the paths are found elsewhere than on the calling thread.
  void fetchWordsAhead(bool on) { fetchAhead_ = on; }

  // Scans on `workers` threads of their own from now on, ahead of the
  // tokens handed out: the input is cut at line ends into pieces of about
  // `pieceBytes` (0: a size chosen from the input and the workers), which
  // the workers scan at once, each with a scanner of its own, and whose
  // words they number one piece at a time in input order. The tokens and
  // their words are the same.
  // Threads that cannot be had leave fewer workers, or the scan on the
  // calling thread. A build with ALIASCLASSES_ONE_THREAD (the WebAssembly
  // module) goes on scanning on the calling thread.
  // A worker with no piece to scan runs the tasks of `tasks`, when given,
  // until stopWorkers() or the scanner's end.
  void scanAhead(unsigned workers = 1, std::size_t pieceBytes = 0, WorkerTasks* tasks = nullptr);
  // Whether workers scan ahead, and how many.
  bool scanningAhead() const { return ahead_ != nullptr; }
  std::size_t workerCount() const;
  // Tells the workers that a task waits.
  void wakeWorkers();
  // Stops the workers, once each is done with what it does, and waits
  // for them; no token is handed out after it.
  void stopWorkers() { stopAhead(); }

  // Scans `buffer`, one piece of a larger input followed by two NUL bytes,
  // to its end, appending its tokens to `out` with their offsets moved on
  // by `base`, the piece's offset in the input; the END token is kept only
  // when `last`. `lastBrace` is where the input's last "{" stands, as a
  // place of `buffer`: null when it stands before the piece, the buffer's
  // end when after it.
  static void scanPiece(std::string& buffer, std::uint32_t base, const char* lastBrace,
                        bool tellSkipped, bool last, std::vector<PackedToken>& out);

  // The next token; END at the end of input and on every call after it.
  Token next() {
    if (at_ == count_) refill();
    const PackedToken& p = current_[at_];
    if (p.code != END) ++at_;
    return Token{p.code, std::string_view(start_ + p.offset, p.length), p.word};
  }
  // The tokens from the next one on for which `plain` holds, as far as the
  // batch they are in goes (none when the next one is not), handed out.
  template <class Plain>
  std::span<const PackedToken> nextRun(Plain plain) {
    if (at_ == count_) refill();
    std::size_t end = at_;
    while (end < count_ && plain(current_[end].code))
      ++end;
    const std::span<const PackedToken> run(current_ + at_, end - at_);
    at_ = end;
    return run;
  }
  // The input, without the two NUL bytes.
  std::string_view source() const { return {start_, static_cast<std::size_t>(end_ - start_)}; }

 private:
  struct Ahead;
  void refill();
  void scanBatch(PackedToken* into);
  void work();
  void numberScanned();
  void takeAhead();
  void stopAhead();

  ScanState state_;
  void* flex_ = nullptr;
  const char* start_ = nullptr;
  const char* end_ = nullptr;
  std::array<PackedToken, ScanState::kBatch> own_;  // the batch, when no thread scans ahead
  const PackedToken* current_ = nullptr;            // the batch being handed out
  std::size_t count_ = 0;
  std::size_t at_ = 0;  // the next token of the batch to hand out
  WordNumbering* words_ = nullptr;
  bool fetchAhead_ = true;
  // Deleted where the workers are.
  struct DeleteAhead {
    void operator()(Ahead* a) const;
  };
  std::unique_ptr<Ahead, DeleteAhead> ahead_;
};

}  // namespace aliasclasses
