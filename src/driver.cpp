// The driver and the report.
#include "driver.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <sys/stat.h>

#include "scanner.h"
#include "token_stream.h"

namespace aliasclasses {

// Runs the whole job for one file: reads the bytes, scans them into statements, merges the paths
// into classes and prints the classes. Token texts are views of the input string held by the
// analysis, so that string must not change or move once scanning starts. Failures end up in
// runFile as exit statuses: 1 when the file cannot be opened or the report cannot be written, 2
// when reading, scanning or allocating fails.
Analysis::Analysis(std::string input)
    : input_(std::move(input)), statements_(declarations_, setB_), classes_(setB_, statements_.assignTable()) {
  // Appended before any view is taken, because growing the string may move its bytes.
  input_.append(2, '\0');
}

void Analysis::run() {
  {
    Scanner scanner(input_);
    TokenStream tokens(scanner, declarations_);
    tokens.run([this](const Token& t) { return statements_.take(t); });
  }
  // Merging starts only after the token loop has ended, when the path set and assignment table are
  // filled.
  classes_.run();
}

// One line per class: its members in set order, the classes in the order
// of their first members.
void Analysis::report(std::string& out) {
  ClassTable& equiv = classes_.equiv;
  const std::uint32_t n = setB_.size();
  // Threads each class as a linked list through `next`, with `first` and `last` indexed by
  // representative. If paths 0 and 2 share a class and 1 is alone, next[0] is 2 and the classes
  // print as 0, 2 and then 1.
  std::vector<std::uint32_t> first(n, NONE), last(n, NONE), next(n, NONE);
  std::vector<std::uint32_t> order;
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t c = equiv.find(i);
    if (first[c] == NONE) {
      first[c] = i;
      order.push_back(c);
    } else {
      next[last[c]] = i;
    }
    last[c] = i;
  }
  out += "\n The equivalence classes : \n";
  for (std::uint32_t c : order) {
    out += "\n { ";
    out += setB_[first[c]];
    out += ' ';
    for (std::uint32_t m = next[first[c]]; m != NONE; m = next[m]) {
      out += " , ";
      out += setB_[m];
      out += ' ';
    }
    out += '}';
  }
  out += '\n';
}

bool readAll(std::FILE* in, std::string& bytes) {
  struct stat st;
  // The size is only a hint, with room for the two bytes added later; a pipe has none and the
  // string grows as it is read.
  if (fstat(fileno(in), &st) == 0 && S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size) + 2);
  char chunk[1 << 16];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, got);
  // fread returns 0 both at the end and on an error, so the stream's flag tells them apart.
  return !std::ferror(in);
}

namespace {

int analyse(std::string bytes, std::FILE* out) {
  // The report is built in full before any of it is written, so an exception during the analysis
  // leaves no partial report.
  std::string report;
  {
    Analysis analysis(std::move(bytes));
    analysis.run();
    analysis.report(report);
  }
  std::fwrite(report.data(), 1, report.size(), out);
  return 0;
}

}  // namespace

int runFile(const char* path, std::FILE* out, std::FILE* err) {
  std::FILE* in = std::fopen(path, "r");
  if (!in) {
    std::fprintf(out, "Could not open file [%s] \n", path);
    std::fflush(out);
    return 1;
  }
  int status = 0;
  try {
    std::string bytes;
    const bool read = readAll(in, bytes);
    std::fclose(in);
    if (!read) {
      std::fputs("input in flex scanner failed\n", err);
      return 2;
    }
    status = analyse(std::move(bytes), out);
  } catch (const ScanError& e) {
    std::fprintf(err, "%s\n", e.what());
    return 2;
  } catch (const std::bad_alloc&) {
    std::fputs("\n Failure : malloc at 240", out);
    std::fflush(out);
    return 2;
  }
  // Output is buffered, so a failed write may only show when flushed; ferror also catches one that
  // failed earlier.
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fprintf(err, "aliasclasses: cannot write the report: %s\n", std::strerror(errno));
    return 1;
  }
  return status;
}

}  // namespace aliasclasses
