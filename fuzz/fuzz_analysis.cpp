// Fuzz target: the whole analysis, from scanning to the report, on any bytes.
//
// Besides what the sanitizers and the fuzzer watch (crashes, undefined
// behaviour, leaks, hangs), every input must give a report that
//   - has the exact frame: an empty line, the header, an empty line, the
//     class lines, a final newline;
//   - prints every access path exactly once, and nothing else;
//   - keeps the promised order: members of a line in set order, lines in the
//     order of their first members;
//   - puts on one line exactly the paths of one class;
//   - is the same, byte for byte, when the same bytes are analysed again,
//     this time with everything the options record (option_checks.cpp,
//     which then checks the options' outputs on it);
//   - has the same classes when the input is cut into pieces at every line
//     end and scanned on three threads, with its statements captured on
//     them in stretches of one statement, and of a few tokens.
// A failed check prints what failed and aborts, which the fuzzer reports as
// a crash with the input that caused it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "aliasclasses/analysis.h"
#include "core/phases.h"
#include "option_checks.h"
#include "outputs/report.h"
#include "text/text_out.h"

namespace {

using aliasclasses::kNone;
using aliasclasses::Result;

using ClassLines = std::vector<std::vector<std::string_view>>;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "report check failed: %s\n", what);
  std::abort();
}

// Reads a report from its start; every take() consumes an exact text.
class ReportReader {
 public:
  explicit ReportReader(std::string_view report) : rest_(report) {}

  bool take(std::string_view text) {
    if (!rest_.starts_with(text)) return false;
    rest_.remove_prefix(text.size());
    return true;
  }
  // A member text: one or more characters up to the next space. Path texts
  // are made of token texts, which never hold a space or a line end.
  std::string_view member() {
    const std::size_t n = rest_.find_first_of(" \n");
    check(n != 0 && n != std::string_view::npos, "a member text ends at a space");
    const std::string_view m = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return m;
  }
  bool atEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// One class line after its "\n { ": "A " then " , B " for each further member, then "}".
std::vector<std::string_view> readLine(ReportReader& r) {
  std::vector<std::string_view> line{r.member()};
  check(r.take(" "), "a space after the first member");
  while (r.take(" , ")) {
    line.push_back(r.member());
    check(r.take(" "), "a space after a member");
  }
  check(r.take("}"), "a class line ends in '}'");
  return line;
}

ClassLines readReport(std::string_view report) {
  ReportReader r(report);
  check(r.take("\n The equivalence classes : \n"), "the report starts with its header");
  ClassLines lines;
  while (r.take("\n { "))
    lines.push_back(readLine(r));
  check(r.take("\n"), "the report ends in a newline");
  check(r.atEnd(), "nothing after the final newline");
  return lines;
}

// The lines against the result: every path once, in set order, one class a line.
void checkAgainstResult(const Result& r, const ClassLines& lines) {
  std::vector<bool> printed(r.pathCount()), classPrinted(r.pathCount());
  std::uint32_t members = 0, previousFirst = kNone;
  for (const auto& line : lines) {
    const std::uint32_t first = r.find(line.front());
    check(first != kNone, "a member is an access path");
    check(previousFirst == kNone || first > previousFirst,
          "lines come in the order of their first members");
    previousFirst = first;
    const std::uint32_t cls = r.representative(r.classOf(first));
    check(!classPrinted[cls], "a class has one line");
    classPrinted[cls] = true;
    std::uint32_t previous = kNone;
    for (std::string_view m : line) {
      const std::uint32_t e = r.find(m);
      check(e != kNone, "a member is an access path");
      check(!printed[e], "a path is printed once");
      check(previous == kNone || e > previous, "members come in set order");
      check(r.representative(r.classOf(e)) == cls, "the members of a line are one class");
      printed[e] = true;
      previous = e;
      ++members;
    }
  }
  check(members == r.pathCount(), "every access path is printed");
}

// The report for `bytes`, checked against its own analysis.
std::string checkedReport(std::string_view bytes) {
  const Result r = aliasclasses::analyse(std::string(bytes));
  std::string report;
  {
    aliasclasses::TextOut out(report);
    writeReport(r, out);
  }
  checkAgainstResult(r, readReport(report));
  return report;
}

// The classes of `bytes`, scanned on three threads in pieces cut at every
// line end and captured in stretches of `unitTokens`, written as the
// report writes them.
std::string reportInPieces(std::string_view bytes, std::size_t unitTokens) {
  aliasclasses::Analysis a{std::string(bytes)};
  a.threads = 3;
  a.pieceBytes = 1;
  a.unitTokens = unitTokens;
  a.run();
  const aliasclasses::ClassNumbers& numbers = a.numbers();
  std::string out = "\n The equivalence classes : \n";
  for (std::uint32_t c = 0; c < numbers.count(); ++c) {
    out += "\n { ";
    for (std::uint32_t m = numbers.first(c); m != kNone; m = numbers.next(m)) {
      if (m != numbers.first(c)) out += " , ";
      out.append(a.setB()[m]).append(" ");
    }
    out += "}";
  }
  return out + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string first = checkedReport(bytes);
  check(reportInPieces(bytes, 1) == first,
        "the report is the same in pieces on three threads, a statement a stretch");
  check(reportInPieces(bytes, 2 + size % 7) == first,
        "the report is the same in pieces on three threads, stretches of a few tokens");
  aliasclasses::fuzzing::checkOptions(bytes, first);
  return 0;
}
