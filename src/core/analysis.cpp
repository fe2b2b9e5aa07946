// The analysis and the report.
#include "analysis.h"

#include <utility>

#include "scanner.h"
#include "text_out.h"
#include "token_stream.h"

namespace aliasclasses {

Analysis::Analysis(std::string input)
    : input_(terminated(std::move(input))),
      setB_(std::string_view(input_).substr(0, input_.size() - 2)),
      statements_(declarations_, setB_),
      classes_(setB_, statements_.assignTable()) {}

std::string Analysis::terminated(std::string input) {
  input.append(2, '\0');
  return input;
}

void Analysis::run() {
  scan();
  merge();
  number();
}

void Analysis::merge() {
  classes_.observer = observer;
  classes_.run();
}

void Analysis::number() { numbers_.number(classes_.equiv); }

void Analysis::releaseMergeTables() {
  statements_.release();
  classes_.prefix.release();
}

// The scanner works on the buffer in place; once it is gone, the buffer
// holds the input as it was read, and lines can be counted in it.
void Analysis::scan() {
  declarations_.observer = observer;
  statements_.observer = observer;
  {
    Scanner scanner(input_, observer != nullptr);
    scanner.numberWords(setB_);
    if (!observer && input().size() >= scanAheadFrom) scanner.scanAhead();
    TokenStream tokens(scanner, declarations_);
    tokens.observer = observer;
    tokens.run([this](const Token& t) { return statements_.take(t); });
  }
  if (observer) observer->scanned();
}

// One line per class: its members in set order, the classes in the order
// of their first members.
void Analysis::report(TextOut& out) const {
  out.put("\n The equivalence classes : \n");
  for (std::uint32_t c = 0; c < numbers_.count(); ++c) {
    const std::uint32_t first = numbers_.first(c);
    out.put("\n { ");
    out.put(setB_[first]);
    out.put(" ");
    for (std::uint32_t m = numbers_.next(first); m != NONE; m = numbers_.next(m)) {
      out.put(" , ");
      out.put(setB_[m]);
      out.put(" ");
    }
    out.put("}");
  }
  out.put("\n");
}

void Analysis::report(std::string& out) const {
  TextOut text(out);
  report(text);
}

void Analysis::report(std::FILE* out) const {
  TextOut stream(out);
  report(stream);
}

}  // namespace aliasclasses
