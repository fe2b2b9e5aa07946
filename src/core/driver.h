// The driver: reads the input, runs the stages in order and writes the report.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "alias_classes.h"
#include "declarations.h"
#include "path_set.h"
#include "statements.h"

namespace aliasclasses {

class TextOut;

// One analysis of one input. It owns the input bytes, which every token
// text and most path texts are views of, so it stays where it was made.
class Analysis {
 public:
  explicit Analysis(std::string input);
  Analysis(const Analysis&) = delete;
  Analysis& operator=(const Analysis&) = delete;

  // Scans the whole input, then sets up the classes and merges them.
  void run();
  // Writes the report of the classes to `out`, a piece at a time.
  void report(TextOut& out);
  // Appends the report to `out`.
  void report(std::string& out);
  // Writes the report to `out`; its errors are left in the stream.
  void report(std::FILE* out);

  // The input bytes, without the two NUL bytes the scanner ends on.
  std::string_view input() const { return {input_.data(), input_.size() - 2}; }
  // Called, when set, with every token that reaches the statement capture,
  // before the capture takes it.
  std::function<void(const Token&)> onToken;

  const Declarations& declarations() const { return declarations_; }
  const PathSet& setB() const { return setB_; }
  const Statements& statements() const { return statements_; }
  Statements& statements() { return statements_; }
  AliasClasses& classes() { return classes_; }
  const AliasClasses& classes() const { return classes_; }
  // Told what the scanning stages tolerate, when set before run().
  Warnings* warnings = nullptr;

 private:
  // The bytes, then the two NUL bytes the scanner ends on.
  static std::string terminated(std::string input);
  // Links the members of each class in set order, the last to NONE.
  std::vector<std::uint32_t> classChains();

  std::string input_;
  Declarations declarations_;
  PathSet setB_;
  Statements statements_;
  AliasClasses classes_;
};

// The whole of a readable file, or false with errno set.
bool readAll(std::FILE* in, std::string& bytes);

}  // namespace aliasclasses
