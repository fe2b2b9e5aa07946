// The input generator. Every shape writes until it has reached its size;
// a shape with a closing part (a nesting, a second chain) works out how
// much of its opening it can write first.
#include "generator.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "c_function.h"
#include "text.h"
#include "writer.h"

namespace aliasclasses::bench {

namespace {

// Turns a shape, a byte count and a seed into C-like source text. The table ties each shape's name
// to its enumerator and help text, and generate() sets up one writer and one random source, then
// hands both to the routine for the shape. Those routines share no other state: they steer by the
// count of bytes the writer reports so far, so sizes are approximate for most of them. The
// realistic mix is the one that remembers what it has declared, in bounded pools its assignments
// draw from; the others follow a fixed pattern or pick names by number.
constexpr ShapeInfo kShapes[] = {
    {Shape::Mix, "mix",
     "definitions, declarations of every kind, assignments of every shape, comments"},
    {Shape::StructWords, "struct-words",
     "structure-variable declarations, one \"{\" at the very end"},
    {Shape::NestedComments, "nested-comments", "comments nested as deep as the size allows"},
    {Shape::OpenDeclarations, "open-declarations", "declarations that lack their \";\", nested"},
    {Shape::NestedDefinitions, "nested-definitions", "\"struct{\" nested, then as many \"}\""},
    {Shape::Chains, "chains", "two pointer chains joined at their heads"},
    {Shape::GiantClass, "giant-class", "each variable assigned the next: one class"},
    {Shape::WideStructs, "wide-structs",
     "structures of hundreds of fields, variables assigned to each other"},
    {Shape::DistinctNames, "distinct-names", "millions of names, each used once"},
    {Shape::HugeIdentifier, "huge-identifier", "one identifier as long as the file"},
    {Shape::NoSemicolon, "no-semicolon", "assignments without any \";\": one right side"},
    {Shape::CFunction, "c-function",
     "valid C: one function of pointer and structure declarations and assignments"},
};

// ---- The realistic mix ----

constexpr std::array<std::string_view, 12> kFieldWords = {
    "val", "next", "data", "key", "left", "right", "len", "head", "tail", "buf", "owner", "prev"};
constexpr std::array<std::string_view, 4> kBasicTypes = {"int", "char", "double", "float"};

struct StructType {
  std::uint32_t fields;  // fields 0 to fields - 1 of kFieldWords
};

// The most recently declared names of one kind; assignments draw from it,
// so every name is used many times and the classes keep growing.
class Pool {
 public:
  // Appends until 256 names are held, then overwrites in the order of arrival: the 257th name
  // replaces slot 0, the 258th slot 1, so the oldest goes first.
  void add(std::uint64_t name, std::uint32_t type = 0) {
    if (names_.size() < kSize) {
      names_.push_back({name, type});
    } else {
      names_[next_] = {name, type};
      next_ = (next_ + 1) % kSize;
    }
  }
  bool empty() const { return names_.empty(); }
  // The pool must not be empty, since there would be no index to draw. Nothing is removed, so two
  // picks in one statement can give the same name.
  std::pair<std::uint64_t, std::uint32_t> pick(Rng& rng) const {
    return names_[rng.below(names_.size())];
  }

 private:
  static constexpr std::size_t kSize = 256;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> names_;
  // Once the pool is full, the slot of its oldest entry; it stays 0 until then.
  std::size_t next_ = 0;
};

class Mix {
 public:
  Mix(Writer& w, Rng& rng) : w_(w), rng_(rng) {}
  void write(std::uint64_t bytes);

 private:
  void definitions(std::uint64_t bytes);
  void declarations();
  void basicDeclaration(std::string_view keyword);
  void structDeclaration();
  void comment();
  void assignment();
  void simpleAssignment(std::uint64_t roll);
  void fieldAssignment(std::uint64_t roll);
  void oddAssignment(std::uint64_t roll);
  std::string x() { return cat("x", ints_.pick(rng_).first); }
  std::string p() { return cat("p", ptrs_.pick(rng_).first); }
  std::string s() { return cat("s", svars_.pick(rng_).first); }
  std::string r() { return cat("r", sptrs_.pick(rng_).first); }
  // Definitions write the field words in order from the first, so an index below the type's field
  // count always names a declared field: with 3 fields the choice is val, next or data.
  std::string_view field(std::uint32_t type) {
    return kFieldWords[rng_.below(types_[type].fields)];
  }
  std::string sField();
  std::string rField();

  Writer& w_;
  Rng& rng_;
  // The index of an entry is the number in its name, "struct t<index>". Filled by definitions()
  // before any variable is declared.
  std::vector<StructType> types_;
  Pool ints_, ptrs_, svars_, sptrs_;
  // One counter serves all four kinds of variable, so x3 and p3 never both occur.
  std::uint64_t nextName_ = 0;
};

// The order before the loop matters. structDeclaration() draws from the types that definitions()
// leaves, and the two declarations together put at least one name in each of the four pools, which
// the assignments and comments pick from unchecked. The size is tested only between rounds, so the
// text runs over by up to one round, and the definitions are written whole even for a tiny size.
void Mix::write(std::uint64_t bytes) {
  definitions(bytes);
  basicDeclaration("int");
  structDeclaration();
  // A few declarations, then a few dozen statements over the names in use:
  // each name is used some ten times on average before it leaves the pools.
  while (w_.written() < bytes) {
    declarations();
    const std::uint64_t statements = 20 + rng_.below(20);
    for (std::uint64_t i = 0; i < statements; ++i)
      assignment();
    if (rng_.chance(25)) comment();
  }
}

// All definitions come first: a "struct" word with a "{" anywhere after it
// starts a definition, so the declarations must follow the last "{".
void Mix::definitions(std::uint64_t bytes) {
  // Eight types plus one for each full 256 KiB asked for: 1 MiB gives 8 + 4 = 12.
  const std::uint64_t count = 8 + bytes / (256 << 10);
  for (std::uint64_t t = 0; t < count; ++t) {
    // Gives 2 to 12 fields. The minimum of two guarantees that every type has val and next, which
    // the two-arrow assignments name.
    const auto fields = static_cast<std::uint32_t>(2 + rng_.below(kFieldWords.size() - 1));
    types_.push_back({fields});
    w_.put("struct t", t, " {");
    for (std::uint32_t f = 0; f < fields; ++f)
      w_.put(" ", kBasicTypes[rng_.below(kBasicTypes.size())], rng_.chance(40) ? " *" : " ",
             kFieldWords[f], ";");
    w_.put(" };\n");
  }
}

void Mix::declarations() {
  basicDeclaration(kBasicTypes[rng_.below(kBasicTypes.size())]);
  if (rng_.chance(50)) structDeclaration();
}

void Mix::basicDeclaration(std::string_view keyword) {
  w_.put(keyword, " ");
  const std::uint64_t names = 2 + rng_.below(3);
  for (std::uint64_t i = 0; i < names; ++i) {
    const std::uint64_t n = nextName_++;
    // The first name is always a pointer, so the pointer pool is filled by the first call.
    const bool pointer = i == 0 || rng_.chance(40);
    (pointer ? ptrs_ : ints_).add(n);
    w_.put(i ? ", " : "", pointer ? "*p" : "x", n);
  }
  // The rolls may have made every name so far a pointer. If the first call draws two names and
  // both are pointers, this completes the line as "int *p0, *p1, x2;". Pools never shrink, so it
  // can happen in the first call only.
  if (ints_.empty()) {
    ints_.add(nextName_);
    w_.put(", x", nextName_++);
  }
  w_.put(";\n");
}

void Mix::structDeclaration() {
  const auto type = static_cast<std::uint32_t>(rng_.below(types_.size()));
  const std::uint64_t s = nextName_++, r = nextName_++;
  // The type is kept with each name so that a later field access can choose among the fields of
  // that very type.
  svars_.add(s, type);
  sptrs_.add(r, type);
  w_.put("struct t", type, " s", s, ", *r", r, ";\n");
}

void Mix::comment() {
  if (rng_.chance(30)) {
    w_.put("/* outer note /* ", x(), " = ", p(), " */ still outer */\n");
    return;
  }
  w_.put("/* ", p(), " may point to ", x(), " or to *", p(), " */\n");
}

// The shapes of assignment, most of them the plain ones of everyday code.
void Mix::assignment() {
  // The same roll is passed on, so the limits in the three callees are absolute and must stay in
  // step with the ones here. The first branch of fieldAssignment(), for example, covers 55 to 62,
  // not 0 to 62.
  const std::uint64_t roll = rng_.below(100);
  if (roll < 55) {
    simpleAssignment(roll);
  } else if (roll < 93) {
    fieldAssignment(roll);
  } else {
    oddAssignment(roll);
  }
}

void Mix::simpleAssignment(std::uint64_t roll) {
  if (roll < 15) {
    w_.put(p(), " = &", x(), ";\n");
  } else if (roll < 27) {
    w_.put(x(), " = ", x(), ";\n");
  } else if (roll < 37) {
    w_.put(p(), " = ", p(), ";\n");
  } else if (roll < 45) {
    w_.put("*", p(), " = ", x(), ";\n");
  } else {
    w_.put(x(), " = *", p(), ";\n");
  }
}

std::string Mix::sField() {
  // Name and type come from a single pick; two picks could pair a variable with a field its type
  // lacks.
  const auto [n, type] = svars_.pick(rng_);
  return cat("s", n, ".", field(type));
}

std::string Mix::rField() {
  const auto [n, type] = sptrs_.pick(rng_);
  return cat("r", n, "->", field(type));
}

void Mix::fieldAssignment(std::uint64_t roll) {
  if (roll < 63) {
    w_.put(sField(), " = ", x(), ";\n");
  } else if (roll < 69) {
    w_.put(x(), " = ", sField(), ";\n");
  } else if (roll < 75) {
    w_.put(rField(), " = ", x(), ";\n");
  } else if (roll < 81) {
    w_.put(p(), " = ", rField(), ";\n");
  } else if (roll < 87) {
    w_.put(r(), " = &", s(), ";\n");
  } else if (roll < 91) {
    w_.put(s(), " = ", s(), ";\n");
  } else {
    w_.put(r(), " = ", r(), ";\n");
  }
}

// Rarer shapes: a number, a chained "=", a double star, two arrows.
void Mix::oddAssignment(std::uint64_t roll) {
  if (roll < 95) {
    w_.put(x(), " = ", rng_.below(1000), ";\n");
  } else if (roll < 97) {
    w_.put(x(), " = ", x(), " = ", x(), ";\n");
  } else if (roll < 98) {
    w_.put("**", p(), " = ", x(), ";\n");
  } else if (roll < 99) {
    w_.put(r(), "->next->val = ", x(), ";\n");
  } else {
    w_.put(x(), " = ", r(), "->next->val;\n");
  }
}

// ---- The other shapes ----

void structWords(Writer& w, std::uint64_t bytes, Rng&) {
  // The 2 reserves room for the closing "{\n". That brace follows every "struct" word, so whether
  // one comes after a given word is settled only at the end of the text.
  for (std::uint64_t i = 0; w.written() + 2 < bytes; ++i)
    w.put("struct S s", i, ", *t", i, ";\n");
  w.put("{\n");
}

// `open` then `close` as many times, then `tail`, in about `bytes` bytes.
void nested(Writer& w, std::uint64_t bytes, std::string_view open, std::string_view close,
            std::string_view tail) {
  // The subtraction is unsigned, hence the guard: a size below the tail's gives depth 0 and the
  // tail alone.
  const std::uint64_t body = bytes > tail.size() ? bytes - tail.size() : 0;
  // Rounds down, so the size is not exceeded by the nesting. For nested comments in 100 bytes, the
  // tail takes 7, 93 / 6 gives depth 15, and 97 bytes are written.
  const std::uint64_t depth = body / (open.size() + close.size());
  for (std::uint64_t i = 0; i < depth; ++i)
    w.put(open);
  for (std::uint64_t i = 0; i < depth; ++i)
    w.put(close);
  w.put(tail);
}

void nestedComments(Writer& w, std::uint64_t bytes, Rng&) {
  nested(w, bytes, "/* ", "*/ ", "x = y;\n");
}

void nestedDefinitions(Writer& w, std::uint64_t bytes, Rng&) {
  nested(w, bytes, "struct{ ", "} ", "\n");
}

void openDeclarations(Writer& w, std::uint64_t bytes, Rng& rng) {
  constexpr std::array<std::string_view, 6> kOpenings = {"int a ",   "char b ",   "int *p ",
                                                         "float f ", "double d ", "struct S s "};
  constexpr std::string_view kTail = "; x = y;\n";
  // Mostly the shortest one, which nests deepest per byte.
  while (w.written() + kTail.size() < bytes)
    w.put(kOpenings[rng.chance(70) ? 0 : rng.below(kOpenings.size())]);
  // Holds the first ";" of the text; until here no declaration has been ended.
  w.put(kTail);
}

void chains(Writer& w, std::uint64_t bytes, Rng&) {
  std::uint64_t links = 0;
  // The first chain takes half the size. The second repeats it with q for p, link for link, so it
  // has the same length and needs no size test.
  while (w.written() * 2 < bytes) {
    w.put("p", links, " = &p", links + 1, ";\n");
    ++links;
  }
  for (std::uint64_t i = 0; i < links; ++i)
    w.put("q", i, " = &q", i + 1, ";\n");
  w.put("p0 = q0;\n");
}

void giantClass(Writer& w, std::uint64_t bytes, Rng&) {
  // Each line shares a variable with the next, as in "v0 = v1;" and "v1 = v2;", which is what ties
  // them all together.
  for (std::uint64_t i = 0; w.written() < bytes; ++i)
    w.put("v", i, " = v", i + 1, ";\n");
}

// Variables first to first + count - 1 of type w`type`, sixteen a line.
void declareWide(Writer& w, std::size_t type, std::uint64_t first, std::uint64_t count) {
  for (std::uint64_t line = 0; line < count; line += 16) {
    w.put("struct w", type, " ");
    // The bound cuts the last line short when the count is no multiple of 16: first 40 and count
    // 20 give a40 to a55, then a56 to a59.
    for (std::uint64_t v = line; v < std::min(line + 16, count); ++v)
      w.put(v == line ? "a" : ", a", first + v);
    w.put(";\n");
  }
}

// A few structure types of hundreds of fields; the number of variables
// grows with the size, and the assignments between them far outnumber them.
void wideStructs(Writer& w, std::uint64_t bytes, Rng& rng) {
  constexpr std::array<std::uint32_t, 4> kFields = {200, 300, 400, 500};
  for (std::size_t t = 0; t < kFields.size(); ++t) {
    w.put("struct w", t, " {");
    for (std::uint32_t f = 0; f < kFields[t]; ++f)
      w.put(f % 3 ? " int f" : " int *f", f, ";");
    w.put(" };\n");
  }
  // One variable per 8 KiB, split over the four types: 1 MiB gives 128 / 4 = 32 each. Below 128
  // KiB the minimum of 4 applies.
  const std::uint64_t perType = std::max<std::uint64_t>(4, bytes / 8192 / kFields.size());
  for (std::size_t t = 0; t < kFields.size(); ++t)
    declareWide(w, t, t * perType, perType);
  while (w.written() < bytes) {
    // Each type owns a consecutive block of numbers, so picking the block first keeps both sides
    // of the assignment in one type. With 32 per type, type 2 has a64 to a95.
    const std::uint64_t base = rng.below(kFields.size()) * perType;
    w.put("a", base + rng.below(perType), " = a", base + rng.below(perType), ";\n");
  }
}

// Names that differ in their middle digits, so that neighbours in the file
// do not share long prefixes.
void distinctNames(Writer& w, std::uint64_t bytes, Rng& rng) {
  const std::uint64_t salt = rng.below(1u << 31);
  for (std::uint64_t i = 0; w.written() < bytes; ++i) {
    // The multiplier is odd, so modulo 2^32 different line numbers give different results, and no
    // name repeats within the first 2^32 lines. With salt 0 the first three are 0, 2654435761 and
    // 1013904226.
    const std::uint64_t n = (i * 2654435761u + salt) % (std::uint64_t{1} << 32);
    w.put("a", n, " = b", n, ";\n");
  }
}

void hugeIdentifier(Writer& w, std::uint64_t bytes, Rng& rng) {
  constexpr std::string_view kAlnum =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr std::string_view kTail = " = x;\ny = h;\n";
  std::string part(1 << 12, 'h');
  // A fixed letter comes first because the random characters include digits, which cannot start an
  // identifier.
  w.put("h");
  while (w.written() + kTail.size() < bytes) {
    // At least 1 here, by the loop condition. Trimming the last block to it makes the text exactly
    // the size asked for, from 14 bytes up.
    const std::uint64_t left = bytes - kTail.size() - w.written();
    part.resize(std::min<std::uint64_t>(part.size(), left));
    for (char& c : part)
      c = kAlnum[rng.below(kAlnum.size())];
    w.put(part);
  }
  w.put(kTail);
}

void noSemicolon(Writer& w, std::uint64_t bytes, Rng& rng) {
  // A fixed range of numbers makes names recur however large the text grows.
  constexpr std::uint64_t kNames = 1000;
  while (w.written() < bytes) {
    const std::uint64_t a = rng.below(kNames), b = rng.below(kNames), roll = rng.below(10);
    if (roll < 4) {
      w.put("x", a, " = x", b, "\n");
    } else if (roll < 7) {
      w.put("p", a, " = &x", b, "\n");
    } else if (roll < 9) {
      w.put("*p", a, " = s", b, ".val\n");
    } else {
      w.put("/* p", a, " = q", b, " */\n");
    }
  }
}

}  // namespace

std::span<const ShapeInfo> shapes() { return kShapes; }

// Matches the whole name exactly, case included; an unknown name gives no value.
std::optional<Shape> shapeNamed(std::string_view name) {
  for (const ShapeInfo& s : kShapes)
    if (s.name == name) return s.shape;
  return std::nullopt;
}

std::string_view shapeName(Shape shape) {
  for (const ShapeInfo& s : kShapes)
    if (s.shape == shape) return s.name;
  return "?";
}

// The stream stays open and belongs to the caller. The result is that of the final flush, so a
// caller that needs the text complete must check it, and its own fclose as well.
bool generate(Shape shape, std::uint64_t bytes, std::uint64_t seed, std::FILE* out) {
  Writer w(out);
  Rng rng(seed);
  switch (shape) {
    case Shape::Mix:
      Mix(w, rng).write(bytes);
      break;
    case Shape::StructWords:
      structWords(w, bytes, rng);
      break;
    case Shape::NestedComments:
      nestedComments(w, bytes, rng);
      break;
    case Shape::OpenDeclarations:
      openDeclarations(w, bytes, rng);
      break;
    case Shape::NestedDefinitions:
      nestedDefinitions(w, bytes, rng);
      break;
    case Shape::Chains:
      chains(w, bytes, rng);
      break;
    case Shape::GiantClass:
      giantClass(w, bytes, rng);
      break;
    case Shape::WideStructs:
      wideStructs(w, bytes, rng);
      break;
    case Shape::DistinctNames:
      distinctNames(w, bytes, rng);
      break;
    case Shape::HugeIdentifier:
      hugeIdentifier(w, bytes, rng);
      break;
    case Shape::NoSemicolon:
      noSemicolon(w, bytes, rng);
      break;
    case Shape::CFunction:
      cFunction(w, bytes, rng);
      break;
  }
  return w.flush();
}

std::string generated(Shape shape, std::uint64_t bytes, std::uint64_t seed) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&data, &size);
  const bool written = out && generate(shape, bytes, seed, out);
  // The stream must be closed before the buffer is read: open_memstream sets the pointer and size
  // only on a flush or close. The buffer is then the caller's to free, which is why the text is
  // copied out first. A failure yields an empty string.
  if (out) std::fclose(out);
  std::string text = written && data ? std::string(data, size) : std::string();
  std::free(data);
  return text;
}

}  // namespace aliasclasses::bench
