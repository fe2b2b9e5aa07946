// What an analysis tells whoever records it for the options: the places it
// takes something in silently, each assignment as it was read, the paths it
// copied, and every step of the merge loop. The analysis holds one pointer
// to an observer, null unless an option asked for more than the report, so
// a default run makes none of these calls. Every place is a byte offset into
// the input; lines and columns are worked out once the scan is over.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace aliasclasses {

// One assignment as the statement capture read it. The texts are views of
// the input, but for the side texts, which are valid only during the call.
struct AssignmentRead {
  std::string_view lhs, rhs;  // the side texts, as the capture made them
  // The last three tokens of each side (oldest first, empty views while
  // fewer came) and how many tokens the side held in all.
  std::array<std::string_view, 3> leftWindow, rightWindow;
  std::uint64_t leftCount = 0, rightCount = 0;
  // The word numbers of the window texts, where the capture knows them
  // (kWordNotLooked or kNone otherwise).
  std::array<std::uint32_t, 3> leftWords{}, rightWords{};
  std::string_view leftDropped;   // the token of the left side just before its window, if any
  std::string_view rightDropped;  // the token of the right side just before its window, if any
  std::string_view assign;        // its "="
  std::string_view rightFirst;    // the first token of its right side, if any
  std::string_view number;        // the first number of its right side, if any
  std::string_view secondAssign;  // a second "=" in its right side, if any
  bool recorded = false;          // false when its right side holds a number
  bool unterminated = false;      // its right side ran to the end of input
};

class Observer {
 public:
  // The captures that the end of input can leave open.
  enum class Open { Comment, Definition, Declaration };

  virtual ~Observer() = default;

  // The token stream: a "*/" with no comment open; a capture still open at
  // the end of input, by where it opened; bytes that no token takes, where
  // a name could hold them (outside comments).
  virtual void strayCommentEnd(std::uint32_t /*at*/) {}
  virtual void unterminated(Open /*capture*/, std::uint32_t /*opened*/) {}
  virtual void skippedBytes(std::uint32_t /*at*/, std::uint32_t /*length*/) {}
  // Outside comments, what C reads otherwise: a "//"; a quoted literal,
  // from its opening quote to the one that closes it on its line
  // (kNone when none does). The first "/*" inside a comment, with
  // where the outermost comment around it opened and where that one ends
  // (its "*/", or kNone at the end of input). A definition outside any
  // capture closed by its "}".
  virtual void lineComment(std::uint32_t /*at*/) {}
  virtual void literal(std::uint32_t /*open*/, std::uint32_t /*close*/) {}
  virtual void nestedComment(std::uint32_t /*inner*/, std::uint32_t /*outer*/,
                             std::uint32_t /*end*/) {}
  virtual void definitionClosed(std::uint32_t /*brace*/, std::string_view /*name*/) {}

  // The declarations: a structure variable declared before any definition
  // of its structure; a definition whose name is not followed by its "{".
  virtual void structureNotDefinedYet(std::string_view /*variable*/,
                                      std::string_view /*structure*/) {}
  virtual void definitionWithoutBrace(std::string_view /*structWord*/, std::string_view /*name*/,
                                      std::string_view /*taken*/) {}
  // A field of a definition named `definition` that C would not read as one:
  // a structure's name after a "struct" that begins nothing in the body
  // (`afterStruct`), or a token that is no name after a "*".
  virtual void fieldMisread(std::string_view /*field*/, std::string_view /*definition*/,
                            bool /*afterStruct*/) {}
  // An "=" in a declaration list, which initialises nothing; a list that
  // runs on over a ")", a brace or an "=" on a later line than its type
  // keyword and takes in tokens after it, up to `end` (its ";", or the end
  // of input); the ";" or end of input that ends a list.
  virtual void initializer(std::uint32_t /*assign*/) {}
  virtual void declarationRunsOn(std::string_view /*keyword*/, std::uint32_t /*at*/,
                                 std::uint32_t /*end*/) {}
  virtual void declarationEnded(std::uint32_t /*end*/) {}
  // A variable of a name that one before it has already, declared with
  // another kind or structure, or a structure definition of a name that a
  // completed one has: the later one is ignored. `firstKind` is the kind
  // of the first variable, or 0 for a definition.
  virtual void secondDeclaration(std::uint32_t /*at*/, std::uint32_t /*first*/,
                                 std::string_view /*name*/, int /*firstKind*/) {}

  // The statement capture: every assignment read, recorded or dropped; a
  // path the set copied (a text that does not stand in the input as it
  // is), with the offset it grows from.
  virtual void assignmentRead(const AssignmentRead& /*a*/) {}
  // A statement with no "=" ended by a ";" (`end`) or the end of input,
  // which is skipped whole; `first` is its first token after any brace.
  virtual void statementSkipped(std::string_view /*first*/, std::uint32_t /*end*/) {}
  // A "{" in a statement begun by "union": what C reads as a union's
  // fields are declarations of variables here.
  virtual void unionBody(std::string_view /*unionWord*/) {}
  virtual void pathCopied(std::uint32_t /*element*/, std::uint32_t /*from*/) {}
  // At the end of input: the side of assignment record `record` whose text
  // was looked up once every path was read, and is no path.
  virtual void sideNotFound(std::size_t /*record*/, bool /*right*/, std::string_view /*text*/) {}

  // The scan is over: the input is as it was read, and the declarations
  // can still be looked up.
  virtual void scanned() {}

  // The classes. The prefix pass could not record a relation of `path`: its
  // base is no path, or (with an empty label) the path does not split in two.
  virtual void relationNotRecorded(std::uint32_t /*path*/, std::string_view /*base*/,
                                   std::string_view /*label*/) {}
  // The merge loop looked at assignment record `record`; j and k are its
  // sides' representatives, kNone for both when a side is no path.
  virtual void assignmentMerge(std::size_t /*record*/, std::uint32_t /*j*/, std::uint32_t /*k*/) {}
  // merge(x, y) joins the class of x to that of y, and will look at
  // `pairs` pairs of relations.
  virtual void merging(std::uint32_t /*x*/, std::uint32_t /*y*/, std::uint32_t /*pairs*/) {}
  // A merge looked at the pair of relations c (of its first argument) and n
  // (of its second), whose targets have the representatives p and q.
  virtual void pair(std::uint32_t /*c*/, std::uint32_t /*n*/, std::uint32_t /*p*/,
                    std::uint32_t /*q*/) {}
};

}  // namespace aliasclasses
