// Small helpers shared by the unit tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/phases.h"
#include "text/line_index.h"
#include "core/observer.h"
#include "core/scanner.h"
#include "core/token_stream.h"

namespace aliasclasses::testing {

using Tokens = std::vector<std::pair<int, std::string>>;

// The tokens that reach the top level for an input, as (code, text), up to
// and without the end of input, and the declarations captured on the way.
// The input stays here, since every stored name is a view of it.
struct Scanned {
  explicit Scanned(std::string text) : input(std::move(text)) {
    input.append(2, '\0');
    Scanner scanner(input);
    TokenStream stream(scanner, decls);
    stream.run([&](const Token& t) {
      if (t.code != END) tokens.emplace_back(t.code, std::string(t.text));
      return t.code == END;
    });
  }
  Scanned(const Scanned&) = delete;

  // "LINE:COL" of an offset into the input.
  std::string at(std::uint32_t offset) const {
    const Position p = lines.at(std::string_view(input).substr(0, input.size() - 2), offset);
    return std::to_string(p.line) + ":" + std::to_string(p.column);
  }

  std::string input;
  LineIndex lines;
  Declarations decls;
  Tokens tokens;
};

inline Tokens topLevelTokens(std::string input) { return Scanned(std::move(input)).tokens; }

// The report of a finished analysis, in the command's format, made here
// from its classes: what the tests of the stages check the classes by.
inline std::string reportOf(const Analysis& a) {
  std::string out = "\n The equivalence classes : \n";
  const ClassNumbers& numbers = a.numbers();
  for (std::uint32_t c = 0; c < numbers.count(); ++c) {
    out += "\n { ";
    for (std::uint32_t m = numbers.first(c); m != kNone; m = numbers.next(m))
      out += std::string(m == numbers.first(c) ? "" : " , ") + std::string(a.setB()[m]) + " ";
    out += "}";
  }
  return out + "\n";
}

// The report for `input`.
inline std::string reportOf(std::string input) {
  Analysis a(std::move(input));
  a.run();
  return reportOf(a);
}

// The class lines of the report, without its frame.
inline std::string classesOf(std::string input) {
  std::string r = reportOf(std::move(input));
  const std::string frame = "\n The equivalence classes : \n";
  return r.substr(frame.size(), r.size() - frame.size() - 1);
}

// Every merge call of a run, as (x, y), in order.
struct MergeLog : Observer {
  void merging(std::uint32_t x, std::uint32_t y, std::uint32_t) override {
    merges.emplace_back(x, y);
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> merges;
};

inline std::vector<std::pair<std::uint32_t, std::uint32_t>> mergesOf(std::string input) {
  Analysis a(std::move(input));
  MergeLog log;
  a.observe(&log);
  a.run();
  return log.merges;
}

// The representative of the class of `element` after a run.
inline std::uint32_t representativeOf(const Analysis& a, std::uint32_t element) {
  return a.numbers().representative(a.numbers().classOf(element));
}

inline std::vector<std::string> pathsOf(const Analysis& a) {
  std::vector<std::string> paths;
  for (std::uint32_t i = 0; i < a.setB().size(); ++i)
    paths.emplace_back(a.setB()[i]);
  return paths;
}

}  // namespace aliasclasses::testing
