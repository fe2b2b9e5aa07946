// The driver: reads the input, runs the stages in order and writes the report.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "alias_classes.h"
#include "declarations.h"
#include "path_set.h"
#include "statements.h"

namespace aliasclasses {

// One analysis of one input. It owns the input bytes, which every token
// text and most path texts are views of, so it stays where it was made.
class Analysis {
 public:
  explicit Analysis(std::string input);
  Analysis(const Analysis&) = delete;
  Analysis& operator=(const Analysis&) = delete;

  // Scans the whole input, then sets up the classes and merges them.
  void run();
  // Appends the report of the classes to `out`.
  void report(std::string& out);

  const Declarations& declarations() const { return declarations_; }
  const PathSet& setB() const { return setB_; }
  const Statements& statements() const { return statements_; }
  Statements& statements() { return statements_; }
  AliasClasses& classes() { return classes_; }

 private:
  std::string input_;  // the bytes, then the two NUL bytes the scanner ends on
  Declarations declarations_;
  PathSet setB_;
  Statements statements_;
  AliasClasses classes_;
};

// Everything the command does for the file at `path`, with its exit status:
// 0 after the report, 1 when the file cannot be opened or the report cannot
// be written, 2 when the file cannot be read or memory runs out.
int runFile(const char* path, std::FILE* out, std::FILE* err);

// The whole of a readable file, or false with errno set.
bool readAll(std::FILE* in, std::string& bytes);

}  // namespace aliasclasses
