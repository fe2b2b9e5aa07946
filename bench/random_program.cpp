// Small random programs in the input language, for the build comparison and
// the tests: a few names of every kind used over and over, so that classes merge
// often and joins are carried, and every construct the token rules know,
// well formed or not, so that every warning and every end of input comes up.
// A "struct" word with a "{" anywhere after it opens a definition, so the
// definitions come first and most programs have no "{" after them; one in
// five has braces all through, and with them the definitions they open.
#include "random_program.h"

#include <array>
#include <string_view>

#include "text.h"
#include "writer.h"

namespace aliasclasses::bench {

namespace {

// Upper-case letters in a template stand for a name of one kind: P and Q a
// pointer, V and W a plain variable, S and T a structure, R a structure
// pointer, F a plain field, G a pointer field. Everything else is written as
// it stands. The first list keeps to the kinds, so that not every program
// ends in one class; the second mixes them and breaks the rules.
constexpr std::array<std::string_view, 20> kAssignments = {
    "P = Q;",    "P = &V;",   "*P = V;",   "V = *Q;",   "*P = *Q;",  "S.F = V;", "S.G = P;",
    "R->F = V;", "R->G = P;", "R = &S;",   "S = T;",    "V = R->F;", "P = S.G;", "R = R;",
    "V = W;",    "*R = S;",   "R->n = R;", "R = R->n;", "P = R->G;", "V = S.F;",
};
constexpr std::array<std::string_view, 22> kOddAssignments = {
    "R = Q;",       "P = &S;",  "V = 7;",  "P = Q = V;", "**P = V;",
    "R->n->F = V;", "= P;",     "P = ;",   "V = V*W;",   "V = &S.F;",
    "P->",          "->F = V;", "P = Q",   "S.G.F = V;", "V = 0x1f;",
    "P=&V;",        "p_q = V;", "&V = P;", "V = R->;",   "main() P = &V; }",
    "V = a[2];",    "P = (Q);",
};
constexpr std::array<std::string_view, 12> kNoise = {
    "}",      "*/", "(",        ")", "#", "\t", "\r\n", "\xe9", std::string_view("\0", 1),
    "struct", "->", "main() {",
};
constexpr std::array<std::string_view, 5> kOpenEnds = {
    "/* open", "V = W", "struct A { int f;", "int a, *b", "P = /* x */",
};
constexpr std::array<std::string_view, 6> kPointers = {"p", "q", "a", "b", "c", "d"};
constexpr std::array<std::string_view, 6> kPlain = {"x", "y", "z", "v", "m", "k"};
constexpr std::array<std::string_view, 4> kStructs = {"s", "t", "u", "e"};
constexpr std::array<std::string_view, 3> kStructPointers = {"r", "w", "o"};
constexpr std::array<std::string_view, 2> kPlainFields = {"f", "h"};
constexpr std::array<std::string_view, 2> kPointerFields = {"g", "n"};
constexpr std::array<std::string_view, 4> kTypes = {"int", "char", "double", "float"};
constexpr std::array<std::string_view, 3> kStructTypes = {"A", "B", "Z"};  // Z is never defined

class RandomProgram {
 public:
  RandomProgram(std::string& out, Rng& rng) : out_(out), rng_(rng) {}
  void write(std::uint64_t bytes);

 private:
  void item();
  void expand(std::string_view text);
  void definition();
  void declaration();
  void comment();
  void noise();
  template <std::size_t N>
  std::string_view pick(const std::array<std::string_view, N>& list) {
    return list[rng_.below(N)];
  }

  template <class... Parts>
  void put(const Parts&... parts) {
    append(out_, parts...);
  }

  std::string& out_;
  Rng& rng_;
  bool braces_ = false;  // whether a "{" may stand after the definitions
};

void RandomProgram::write(std::uint64_t bytes) {
  braces_ = rng_.chance(20);
  for (std::uint64_t i = rng_.below(4); i > 0; --i)
    definition();
  while (out_.size() < bytes) {
    item();
    put(rng_.chance(70) ? "\n" : " ");
  }
  if (rng_.chance(15)) expand(pick(kOpenEnds));
}

void RandomProgram::item() {
  const std::uint64_t roll = rng_.below(100);
  if (roll < 55) {
    expand(pick(kAssignments));
  } else if (roll < 67) {
    expand(pick(kOddAssignments));
  } else if (roll < 80) {
    declaration();
  } else if (roll < 90) {
    comment();
  } else if (braces_ && roll < 93) {
    definition();
  } else {
    noise();
  }
}

// A "{" only where the program may have braces.
void RandomProgram::noise() {
  const std::string_view text = pick(kNoise);
  if (braces_ || text.find('{') == std::string_view::npos) put(text);
}

void RandomProgram::expand(std::string_view text) {
  for (char c : text) {
    switch (c) {
      case 'P':
      case 'Q':
        put(pick(kPointers));
        break;
      case 'V':
      case 'W':
        put(pick(kPlain));
        break;
      case 'S':
      case 'T':
        put(pick(kStructs));
        break;
      case 'R':
        put(pick(kStructPointers));
        break;
      case 'F':
        put(pick(kPlainFields));
        break;
      case 'G':
        put(pick(kPointerFields));
        break;
      default:
        put(std::string_view(&c, 1));
    }
  }
}

// Fields of basic types, mostly of the kind their name says, and now and
// then one that points to a structure, itself a "struct" word in the body.
void RandomProgram::definition() {
  put("struct ", pick(kStructTypes), " {");
  for (const auto* fields : {&kPlainFields, &kPointerFields}) {
    const bool pointers = fields == &kPointerFields;
    for (const std::string_view field : *fields)
      if (rng_.chance(70))
        put(" ", rng_.chance(3) ? "struct A" : pick(kTypes),
            pointers != rng_.chance(10) ? " *" : " ", field, ";");
  }
  put(" };");
}

void RandomProgram::declaration() {
  const bool structure = rng_.chance(40);
  if (structure)
    put("struct ", pick(kStructTypes));
  else
    put(pick(kTypes));
  const std::uint64_t names = 1 + rng_.below(3);
  for (std::uint64_t i = 0; i < names; ++i) {
    const bool pointer = rng_.chance(40);
    put(i ? ", " : " ", pointer ? "*" : "");
    if (structure)
      put(pointer ? pick(kStructPointers) : pick(kStructs));
    else
      put(pointer ? pick(kPointers) : pick(kPlain));
  }
  put(rng_.chance(90) ? ";" : "");
}

void RandomProgram::comment() {
  put("/* ");
  if (rng_.chance(30)) expand(pick(kAssignments));
  if (rng_.chance(15)) put(" /* nested */ ");
  if (rng_.chance(10)) put(" struct A ");
  put(" */");
}

}  // namespace

std::string randomProgram(std::uint64_t bytes, std::uint64_t seed) {
  std::string program;
  Rng rng(seed);
  RandomProgram(program, rng).write(bytes);
  return program;
}

bool generateRandomProgram(std::uint64_t bytes, std::uint64_t seed, std::FILE* out) {
  const std::string program = randomProgram(bytes, seed);
  return std::fwrite(program.data(), 1, program.size(), out) == program.size() &&
         std::fflush(out) == 0;
}

}  // namespace aliasclasses::bench
