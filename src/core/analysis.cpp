// The analysis.
#include "analysis.h"

#include <cassert>
#include <stdexcept>
#include <utility>

#include "scanner.h"
#include "token_stream.h"

namespace aliasclasses {

Analysis::Analysis(std::string input)
    : input_(terminated(std::move(input))),
      setB_(std::string_view(input_).substr(0, input_.size() - 2)),
      statements_(declarations_, setB_),
      classes_(setB_, statements_.assignTable()) {}

std::string Analysis::terminated(std::string input) {
  // Beyond the limit the offsets would wrap; the command refuses such an input before.
  if (input.size() > kMaxInputBytes) throw std::length_error("input larger than 4294967295 bytes");
  input.append(2, '\0');
  return input;
}

void Analysis::run() {
  scan();
  merge();
  number();
}

void Analysis::merge() {
  assert(phase_ == Phase::Scanned);
  phase_ = Phase::Merged;
  classes_.observer = observer;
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
  declarations_.observer = observer;
  statements_.observer = observer;
  Scanner scanner(input_, observer != nullptr);
  WordsOutsideCaptures words(setB_);
  scanner.numberWords(words);
  if (!observer && threads >= 2) scanner.scanAhead();
  TokenStream tokens(scanner, declarations_);
  tokens.observer = observer;
  tokens.run([this](const Token& t) { return statements_.take(t); });
}

}  // namespace aliasclasses
