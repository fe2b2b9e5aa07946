// The scanner: turns the input bytes into tokens, one per call of next().
// It only classifies; what a comment, a type keyword or a structure
// definition does to the tokens around it is the token stream's work.
#pragma once

#include <stdexcept>
#include <string>

#include "tokens.h"

namespace aliasclasses {

// Where the scan stands; the rule actions read and advance it.
struct ScanState {
  const char* lastBrace = nullptr;  // the last "{" of the input, or null
  bool tellSkipped = false;         // whether skipped name bytes come as SKIPPED tokens

  // True when a "{" stands anywhere at or after `from`.
  bool braceAfter(const char* from) const { return lastBrace && lastBrace >= from; }
};

// A fatal error of the scanner library, such as running out of memory;
// the message is the library's own.
struct ScanError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Scanner {
 public:
  // `buffer` holds the input followed by two NUL bytes; it is scanned in
  // place and must outlive the scanner and every token text. With
  // `tellSkipped`, runs of bytes that a name could hold but no rule takes
  // come as SKIPPED tokens instead of being passed over.
  explicit Scanner(std::string& buffer, bool tellSkipped = false);
  ~Scanner();
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // The next token; END at the end of input and on every call after it.
  Token next();
  // The input, without the two NUL bytes.
  std::string_view source() const { return {start_, static_cast<std::size_t>(end_ - start_)}; }

 private:
  ScanState state_;
  void* flex_ = nullptr;
  const char* start_ = nullptr;
  const char* end_ = nullptr;
  bool ended_ = false;
};

}  // namespace aliasclasses
