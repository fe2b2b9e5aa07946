// An analysis run with everything the options record, and small programs
// made at random for the tests that check properties over many inputs.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <utility>

#include "analysis.h"
#include "diagnostics.h"
#include "helpers.h"
#include "text_out.h"
#include "trace.h"

namespace aliasclasses::testing {

struct Recorded {
  explicit Recorded(std::string input, bool withTrace = false)
      : analysis(std::move(input)), out(trace), diagnostics(analysis) {
    if (withTrace) tracer.emplace(analysis, diagnostics, out);
    analysis.run();
    diagnostics.finish();
    out.flush();
  }
  Recorded(const Recorded&) = delete;

  Analysis analysis;
  std::string trace;
  TextOut out;
  Diagnostics diagnostics;
  std::optional<Trace> tracer;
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
