// The driver and the report.
#include "driver.h"

#include <utility>
#include <sys/stat.h>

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
  declarations_.warnings = warnings;
  {
    Scanner scanner(input_);
    TokenStream tokens(scanner, declarations_);
    tokens.warnings = warnings;
    // The watched loop is apart, so that the plain one is as it always was.
    if (onToken) {
      tokens.run([this](const Token& t) {
        onToken(t);
        return statements_.take(t);
      });
    } else {
      tokens.run([this](const Token& t) { return statements_.take(t); });
    }
  }
  classes_.run();
}

// One pass in set order links each member to the next one of its class,
// through the last member seen of each class (indexed by representative).
std::vector<std::uint32_t> Analysis::classChains() {
  ClassTable& equiv = classes_.equiv;
  const std::uint32_t n = setB_.size();
  std::vector<std::uint32_t> next(n, NONE);
  std::vector<std::uint32_t> last(n, NONE);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t c = equiv.find(i);
    if (last[c] != NONE) next[last[c]] = i;
    last[c] = i;
  }
  return next;
}

namespace {

// Marks a member whose class has been printed.
constexpr std::uint32_t kPrinted = NONE - 1;

}  // namespace

// One line per class: its members in set order, the classes in the order
// of their first members. A member reached before its turn in the outer
// loop belongs to a class already printed.
void Analysis::report(TextOut& out) {
  std::vector<std::uint32_t> next = classChains();
  out.put("\n The equivalence classes : \n");
  for (std::uint32_t first = 0; first < setB_.size(); ++first) {
    if (next[first] == kPrinted) continue;
    out.put("\n { ");
    out.put(setB_[first]);
    out.put(" ");
    for (std::uint32_t m = std::exchange(next[first], kPrinted); m != NONE; m = std::exchange(next[m], kPrinted)) {
      out.put(" , ");
      out.put(setB_[m]);
      out.put(" ");
    }
    out.put("}");
  }
  out.put("\n");
}

void Analysis::report(std::string& out) {
  TextOut text(out);
  report(text);
}

void Analysis::report(std::FILE* out) {
  TextOut stream(out);
  report(stream);
}

bool readAll(std::FILE* in, std::string& bytes) {
  struct stat st;
  if (fstat(fileno(in), &st) == 0 && S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size) + 2);
  char chunk[1 << 16];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, got);
  return !std::ferror(in);
}

}  // namespace aliasclasses
