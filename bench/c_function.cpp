// The C shape. Everything stays inside what both readers agree on: one
// structure type defined before the function, whose fields are of basic
// types only (a "struct" word inside a definition that a "{" follows would
// open a definition for the tool), every variable declared before its use
// and after the function's "{" (the last one of the file, so "struct S" there
// declares), no numbers, and every assignment type-correct in C.
#include "c_function.h"

#include <string>
#include <vector>

#include "text.h"

namespace aliasclasses::bench {

namespace {

// The most recent names of one kind of variable.
class Names {
 public:
  void add(std::uint64_t name) {
    if (names_.size() < kSize) {
      names_.push_back(name);
    } else {
      names_[next_] = name;
      next_ = (next_ + 1) % kSize;
    }
  }
  std::uint64_t pick(Rng& rng) const { return names_[rng.below(names_.size())]; }

 private:
  static constexpr std::size_t kSize = 256;
  std::vector<std::uint64_t> names_;
  std::size_t next_ = 0;
};

class CFunction {
 public:
  CFunction(Writer& w, Rng& rng) : w_(w), rng_(rng) {}
  void write(std::uint64_t bytes);

 private:
  void declarations();
  void basicDeclaration();
  void structDeclaration();
  void assignment();
  void plainAssignment(std::uint64_t roll);
  void fieldAssignment(std::uint64_t roll);
  std::string x() { return cat("x", ints_.pick(rng_)); }
  std::string p() { return cat("p", ptrs_.pick(rng_)); }
  std::string s() { return cat("s", svars_.pick(rng_)); }
  std::string r() { return cat("r", sptrs_.pick(rng_)); }
  std::string_view pointerField() { return rng_.chance(50) ? "b" : "c"; }

  Writer& w_;
  Rng& rng_;
  Names ints_, ptrs_, svars_, sptrs_;
  std::uint64_t nextName_ = 0;
};

void CFunction::write(std::uint64_t bytes) {
  constexpr std::string_view kEnd = "}\n";
  w_.put("struct S { int a; int *b; int *c; };\n\nvoid f(void) {\n");
  basicDeclaration();
  structDeclaration();
  while (w_.written() + kEnd.size() < bytes) {
    declarations();
    const std::uint64_t statements = 20 + rng_.below(20);
    for (std::uint64_t i = 0; i < statements; ++i)
      assignment();
    if (rng_.chance(10)) w_.put("  /* ", p(), " may point to ", x(), " */\n");
  }
  w_.put(kEnd);
}

void CFunction::declarations() {
  basicDeclaration();
  if (rng_.chance(50)) structDeclaration();
}

// The first name is a plain int and the second a pointer, so that both
// pools are never empty.
void CFunction::basicDeclaration() {
  w_.put("  int");
  const std::uint64_t names = 2 + rng_.below(3);
  for (std::uint64_t i = 0; i < names; ++i) {
    const std::uint64_t n = nextName_++;
    const bool pointer = i == 1 || (i > 1 && rng_.chance(50));
    (pointer ? ptrs_ : ints_).add(n);
    w_.put(i ? ", " : " ", pointer ? "*p" : "x", n);
  }
  w_.put(";\n");
}

void CFunction::structDeclaration() {
  const std::uint64_t s = nextName_++, r = nextName_++;
  svars_.add(s);
  sptrs_.add(r);
  // The pointer is set at once, which also makes the variable a path of its
  // own, the base of its field paths.
  w_.put("  struct S s", s, ", *r", r, ";\n  r", r, " = &s", s, ";\n");
}

void CFunction::assignment() {
  const std::uint64_t roll = rng_.below(100);
  w_.put("  ");
  if (roll < 55) {
    plainAssignment(roll);
  } else {
    fieldAssignment(roll);
  }
}

void CFunction::plainAssignment(std::uint64_t roll) {
  if (roll < 15) {
    w_.put(p(), " = &", x(), ";\n");
  } else if (roll < 25) {
    w_.put(x(), " = ", x(), ";\n");
  } else if (roll < 35) {
    w_.put(p(), " = ", p(), ";\n");
  } else if (roll < 43) {
    w_.put("*", p(), " = ", x(), ";\n");
  } else if (roll < 51) {
    w_.put(x(), " = *", p(), ";\n");
  } else {
    w_.put("*", p(), " = *", p(), ";\n");
  }
}

void CFunction::fieldAssignment(std::uint64_t roll) {
  if (roll < 60) {
    w_.put(s(), ".a = ", x(), ";\n");
  } else if (roll < 66) {
    w_.put(s(), ".", pointerField(), " = ", p(), ";\n");
  } else if (roll < 70) {
    w_.put(p(), " = ", s(), ".", pointerField(), ";\n");
  } else if (roll < 76) {
    w_.put(r(), "->", pointerField(), " = ", p(), ";\n");
  } else if (roll < 81) {
    w_.put(p(), " = ", r(), "->", pointerField(), ";\n");
  } else if (roll < 84) {
    w_.put(r(), "->a = ", x(), ";\n");
  } else if (roll < 90) {
    w_.put(r(), " = &", s(), ";\n");
  } else if (roll < 93) {
    w_.put(s(), " = ", s(), ";\n");
  } else if (roll < 97) {
    w_.put(r(), " = ", r(), ";\n");
  } else {
    w_.put("*", r(), " = ", s(), ";\n");
  }
}

}  // namespace

void cFunction(Writer& w, std::uint64_t bytes, Rng& rng) { CFunction(w, rng).write(bytes); }

}  // namespace aliasclasses::bench
