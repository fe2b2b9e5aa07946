// An analysis run with everything the options record, and small programs
// made at random for the tests that check properties over many inputs.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <utility>

#include "aliasclasses/analysis.h"
#include "analysis.h"
#include "diagnostics.h"
#include "helpers.h"
#include "text_out.h"
#include "trace.h"

namespace aliasclasses::testing {

// The record layer on its own: an analysis observed by a recording of
// everything the options use.
struct Recorded {
  explicit Recorded(std::string input) : analysis(std::move(input)), diagnostics(analysis) {
    analysis.observer = &diagnostics;
    analysis.run();
    diagnostics.finish();
  }
  Recorded(const Recorded&) = delete;

  Analysis analysis;
  Diagnostics diagnostics;
};

// The result of an input with everything kept, and its trace when asked for.
struct Analysed {
  explicit Analysed(std::string input, bool withTrace = false)
      : result(run(std::move(input), withTrace, trace)) {}

  static Result run(std::string input, bool withTrace, std::string& trace) {
    TextOut out(trace);
    Trace tracer(out);
    return analyse(std::move(input), {kKeepAll, {}, withTrace ? &tracer : nullptr});
  }

  std::string trace;
  Result result;
};

// A program of `statements` assignments over pointers, structures and
// fields, the same for the same seed.
inline std::string randomProgram(unsigned seed, int statements) {
  static const char* const kShapes[] = {
      "P = Q;",   "P = &V;",   "*P = Q;",   "P = *Q;", "*P = *Q;", "S.f = V;",
      "S.g = P;", "R->f = V;", "R->g = P;", "R = &S;", "S = T;",   "V = R->f;",
      "P = S.g;", "R = Q;",    "V = W;",    "*R = S;",
  };
  static const char* const kPointers[] = {"a", "b", "c", "d"};
  static const char* const kStructs[] = {"s", "t", "u"};
  static const char* const kStructPointers[] = {"r", "q2"};
  static const char* const kPlain[] = {"x", "y", "z"};
  std::mt19937 random(seed);
  auto pick = [&](const auto& list) { return std::string(list[random() % std::size(list)]); };
  std::string program =
      "struct N { int f; int *g; };\nstruct N s, t, u, *r, *q2;\nint *a, *b, *c, *d, x, y, z;\n";
  for (int i = 0; i < statements; ++i) {
    std::string shape = pick(kShapes);
    std::string line;
    for (char ch : shape) {
      if (ch == 'P' || ch == 'Q') {
        line += pick(kPointers);
      } else if (ch == 'S' || ch == 'T') {
        line += pick(kStructs);
      } else if (ch == 'R') {
        line += pick(kStructPointers);
      } else if (ch == 'V' || ch == 'W') {
        line += pick(kPlain);
      } else {
        line += ch;
      }
    }
    program += line + "\n";
  }
  return program;
}

}  // namespace aliasclasses::testing
