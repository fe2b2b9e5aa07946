// Analyses a program given as a string through the library's one entry and
// prints each class of more than one path with, for every other member, the
// chain of joins that brought it in: how a researcher reads the result
// without going through the command's text outputs.
//
//   build/examples/library/classes_and_why [FILE]
//
// With no FILE it analyses the program below.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "aliasclasses/analysis.h"

namespace {

constexpr const char* kProgram =
    "struct S { int a; int *b; };\n"
    "int x, y, *p, *q;\n"
    "struct S s, t;\n"
    "p = &x;\n"
    "q = p;\n"
    "*q = y;\n"
    "t = s;\n";

using aliasclasses::Result;

// "'q' - 'p' (join 2, the assignment at line 5)" or "... carried from join 2".
void printStep(const Result& r, const Result::Step& step) {
  const Result::Join j = r.join(step.join);
  std::cout << "    '" << r.path(step.from) << "' - '" << r.path(step.to) << "': join "
            << step.join + 1;
  if (!j.record.isNone()) {
    std::cout << ", the assignment at line " << r.position(r.recordAt(j.record)).line << "\n";
  } else {
    std::cout << ", carried from join " << j.from + 1 << " along '" << r.relation(j.c).label
              << "'\n";
  }
}

void printClass(const Result& r, aliasclasses::ClassId c) {
  std::cout << "class " << c << " (" << r.classSize(c) << " paths, representative '"
            << r.path(r.representative(c)) << "'):";
  for (aliasclasses::PathId m : r.members(c))
    std::cout << " '" << r.path(m) << "'";
  std::cout << "\n";
  const aliasclasses::PathId first = r.firstMember(c);
  for (const Result::Step& step : r.why(first).steps)
    printStep(r, step);
}

std::string readFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    std::perror(name);
    std::exit(1);
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

int main(int argc, char** argv) {
  aliasclasses::Request what;
  what.keep =
      aliasclasses::kKeepRelations | aliasclasses::kKeepChains | aliasclasses::kKeepRecordLines;
  const Result r = aliasclasses::analyse(argc > 1 ? readFile(argv[1]) : kProgram, what);
  std::cout << r.pathCount() << " paths in " << r.classCount() << " classes\n";
  for (aliasclasses::ClassId c : r.classes())
    if (r.classSize(c) > 1) printClass(r, c);
  const aliasclasses::PathId x = r.find("x"), y = r.find("y");
  if (!x.isNone() && !y.isNone() && r.classOf(x) == r.classOf(y)) {
    std::cout << "why 'x' and 'y' alias:\n";
    for (const Result::Step& step : r.why(x, y).steps)
      printStep(r, step);
  }
  return 0;
}
