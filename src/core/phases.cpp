// The analysis.
#include "core/phases.h"

#include <cassert>
#include <stdexcept>
#include <utility>

#include "text/failure.h"
#include "core/capture_units.h"
#include "core/scanner.h"
#include "core/token_stream.h"

namespace aliasclasses {

Analysis::Analysis(std::string input)
    : input_(terminated(std::move(input))),
      setB_(std::string_view(input_).substr(0, input_.size() - 2)),
      statements_(declarations_, setB_),
      classes_(setB_, statements_.assignTable()) {}

std::string Analysis::terminated(std::string input) {
  // Beyond the limit the offsets would wrap; the command refuses such an input before.
  if (input.size() > kMaxInputBytes)
    ALIASCLASSES_THROW(std::length_error("input larger than 4294967295 bytes"),
                       "input larger than 4294967295 bytes");
  input.append(2, '\0');
  return input;
}

// The stages made here hold the observer from now on; the token stream,
// made by the scan, takes it then.
void Analysis::observe(Observer* observer) {
  assert(phase_ == Phase::Made);
  observer_ = observer;
  declarations_.observer = observer;
  statements_.observer = observer;
  classes_.observer = observer;
}

void Analysis::run() {
  scan();
  merge();
  number();
}

void Analysis::merge() {
  assert(phase_ == Phase::Scanned);
  phase_ = Phase::Merged;
  classes_.threads = threads;
  classes_.run();
}

void Analysis::number() {
  assert(phase_ == Phase::Merged);
  phase_ = Phase::Numbered;
  numbers_.number(classes_.equiv);
}

void Analysis::releaseMergeTables() {
  statements_.release();
  classes_.prefix.release();
}

// The scanner works on the buffer in place; once it is gone, the buffer
// holds the input as it was read, and lines can be counted in it.
void Analysis::scan() {
  assert(phase_ == Phase::Made);
  phase_ = Phase::Scanned;
  {
    Scanner scanner(input_, observer_ != nullptr);
    WordsOutsideCaptures words(setB_);
    scanner.numberWords(words);
    if (threads >= 2) {
      captureAhead(scanner);
    } else {
      capture(scanner);
    }
  }
  if (observer_) observer_->scanned();
}

// Every token, taken by the capture of the calling thread.
void Analysis::capture(Scanner& scanner) {
  TokenStream tokens(scanner, declarations_);
  tokens.observer = observer_;
  tokens.run([this](const Token& t) { return statements_.take(t); });
}

// With workers that scan ahead; with no observer, they capture stretches
// of statements too, which the calling thread joins.
void Analysis::captureAhead(Scanner& scanner) {
#if !ALIASCLASSES_ONE_THREAD
  if (!observer_) {
    // Made before the workers, which take its stretches; gone before them.
    CaptureUnits units(statements_, declarations_, setB_, scanner, unitTokens);
    scanner.scanAhead(threads - 1, pieceBytes, &units);
    if (scanner.scanningAhead()) {
      scanner.fetchWordsAhead(false);
      TokenStream tokens(scanner, declarations_);
      tokens.run([&units](const Token& t) { return units.take(t); },
                 [&units](std::span<const PackedToken> run) { units.takeRun(run); });
      return;
    }
  } else {
    scanner.scanAhead(threads - 1, pieceBytes);
  }
#endif
  capture(scanner);
}

}  // namespace aliasclasses
