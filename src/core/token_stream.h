// The token stream: runs the scanner and carries out what its rules do
// beyond returning a token. A "/*" skips tokens up to the next "*/"; a type
// keyword outside structure bodies and comments hands the declaration list
// that follows to the variable capture, and its caller then receives only the
// list's closing ";"; a "struct" with a "{" after it hands the definition to
// the definition capture. These hand-offs nest (a comment inside a comment, a
// declaration inside an unfinished one), so the open ones are kept on an
// explicit stack, innermost last, and every token goes to the innermost.
// Captures of one kind nested directly in one another are kept as one run
// with a count: comments carry no state, and of declaration lists nested
// directly in one another only the innermost's state can matter, since
// the ";" or end of input that ends it ends all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "core/declarations.h"
#include "text/function_ref.h"
#include "core/observer.h"
#include "core/path_set.h"
#include "core/scanner.h"
#include "core/word_numbering.h"

namespace aliasclasses {

// Numbers, in the path set's word table, the words of the names that seem
// to stand outside every capture: not in a comment, a definition or a
// declaration list, as far as the tokens alone tell by the rules of the
// stream below (the scanner may run ahead of the stream, so it cannot ask
// it). A guess either way costs only time or memory: a name left out is
// looked up when a path needs it.
// A worker changes its counts at every token while the calling thread works
// on the objects beside it, so it stands on cache lines of its own.
class alignas(64) WordsOutsideCaptures : public WordNumbering {
 public:
  explicit WordsOutsideCaptures(PathSet& paths) : paths_(paths) {}
  void number(PackedToken* batch, std::size_t count) override;
  void prefetch(const PackedToken* batch, std::size_t count) const override {
    paths_.prefetch(batch, count);
  }

 private:
  // Whether the token is a name outside every capture, once it is taken.
  bool outside(int code);

  PathSet& paths_;
  std::uint64_t comments_ = 0, definitions_ = 0;
  bool declaration_ = false;
};

class TokenStream {
 public:
  TokenStream(Scanner& scanner, Declarations& declarations);

  // Feeds every token that reaches the top level to `caller`, until the
  // caller returns true; it does so at the end of input. A token that opens,
  // closes or takes nothing, while no capture is open, goes straight to the
  // caller, which is inlined here.
  template <class Caller>
  void run(Caller&& caller) {
    for (;;) {
      const Token t = scanner_.next();
      if (open_.empty() && plain(t.code)) {
        if (caller(t)) return;
      } else if (step(t, caller)) {
        return;
      }
    }
  }

  // The same, but that the runs of tokens that go straight to the caller
  // while no capture is open go to `runs` instead, a batch's run at a
  // time: the caller sees no token of them.
  template <class Caller, class Runs>
  void run(Caller&& caller, Runs&& runs) {
    for (;;) {
      if (open_.empty()) {
        const std::span<const PackedToken> plainRun = scanner_.nextRun(plain);
        if (!plainRun.empty()) {
          runs(plainRun);
          continue;
        }
      }
      const Token t = scanner_.next();
      if (open_.empty() && plain(t.code)) {
        if (caller(t)) return;
      } else if (step(t, caller)) {
        return;
      }
    }
  }

  // Whether the last comment-opening token is not yet closed by a "*/".
  bool incomment = false;
  // The code a declaration list passes on: that of its last token.
  int retval = 0;
  // Told about a stray "*/", skipped bytes and every capture still open at
  // the end of input, when set.
  Observer* observer = nullptr;

 private:
  enum class Capture : std::uint8_t { Comment, Vars, Definition };

  struct Run {
    Capture kind;
    std::size_t count;
  };

  // Codes that no capture's opening or closing depends on.
  static bool plain(int code) {
    constexpr std::uint32_t kPlain =
        (1u << (ID - ID)) | (1u << (ARROW - ID)) | (1u << (DOT - ID)) | (1u << (AMP - ID)) |
        (1u << (STAR - ID)) | (1u << (ASSIGN - ID)) | (1u << (NUM - ID)) | (1u << (SEMI - ID)) |
        (1u << (LBRACE - ID)) | (1u << (RBRACE - ID));
    const auto bit = static_cast<std::uint32_t>(code - ID);
    return bit < 32 && ((kPlain >> bit) & 1u);
  }
  // Does what one token does; true when the caller is done.
  bool step(const Token& t, FunctionRef<bool(const Token&)> caller);
  void open(const Token& t);
  void push(Capture kind);
  void popOne();
  void closed(Capture ending, std::size_t count, const Token& last);
  void skipped(const Token& t) const;
  void noted(const Token& t);
  bool quietAt(std::uint32_t at);
  bool escaped(std::uint32_t at) const;
  void endOfInputNoted();
  void definitionClosed(const Token& brace);
  std::uint32_t offsetOf(const Token& t) const;
  bool deliver(Token t, FunctionRef<bool(const Token&)> caller);
  bool feedInnermost(const Token& t);

  Scanner& scanner_;
  Declarations& declarations_;
  std::vector<Run> open_;
  // Deques: a stack of a million open definitions is not copied as it grows.
  std::deque<VarCapture> vars_;  // one per run of declaration lists
  std::deque<DefCapture> defs_;  // one per definition
  std::size_t openComments_ = 0;
  std::deque<std::uint32_t> openedAt_;  // one offset per open capture, kept only for an observer

  // Kept only for an observer. The bytes after a "//" up to its line end,
  // and those of a quoted literal, are a stretch in which noted bytes tell
  // nothing: its mark ('/' or the quote, 0 while none is open), where it
  // began, and how far it has been looked through for a line end.
  struct Quiet {
    char mark = 0;
    std::uint32_t from = 0, checked = 0;
  };
  Quiet quiet_;
  // Where the outermost open comment opened, and the first "/*" inside it.
  std::uint32_t outerComment_ = kNone, nestedComment_ = kNone;
};

}  // namespace aliasclasses
