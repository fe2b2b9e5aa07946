// Statement capture: the window of the last three tokens of the statement in
// progress, the assignments, and the access paths that each side adds.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/declarations.h"
#include "core/observer.h"
#include "core/path_set.h"
#include "core/tokens.h"
#include "core/unit_paths.h"
#include "text/chunked_vector.h"

namespace aliasclasses {

// A recorded assignment. Each side is the element whose path text equals
// the side's text, or kNone when no path has that text.
struct AssignRecord {
  std::uint32_t lhs = kNone;
  std::uint32_t rhs = kNone;
};
// The assignments in input order, in chunks: a table of millions is not
// copied as it grows.
using AssignTable = ChunkedVector<AssignRecord>;

class Statements {
 public:
  // With `unit`, the statements of one stretch of the input, taken on a
  // thread of their own: their paths go to `unit` and not to the set, the
  // declarations are not read (a structure variable's field paths are
  // asked for in `unit`, as the declarations stood, told by seeing()), and
  // the end of input leaves the sides that wait for every path to joinUnit().
  // Such a stretch starts where a statement does: at the start of the
  // input or after a ";" that reached the capture.
  Statements(const Declarations& declarations, PathSet& setB, UnitPaths* unit = nullptr);

  // Takes one token that reached the top level: the driver's token loop, and
  // the right side of an assignment once its "=" has come. True at the end
  // of input, by which time every side has been resolved to its element.
  bool take(const Token& t);

  // Pushes a token text into the window of the last three, counting it in
  // lhcount; with its word number, when the scanner gave one.
  void store3toks(std::string_view text, std::uint32_t word = kWordNotLooked);
  // Empties the window, at a ";" and after each side.
  void clearStmt();

  // How far the declarations had come at the tokens taken from now on:
  // told for a stretch and for tokens taken after they came; otherwise
  // the declarations as they stand are read.
  void seeing(DeclarationsSeen seen) {
    seen_ = seen;
    seenTold_ = true;
  }
  void seeingNow() { seenTold_ = false; }
  // Adds what the stretch `unit` found after what this capture has, as
  // if this one had taken its tokens: its paths to the set in the order
  // they first came, with the field paths it asked for where it asked
  // for them, and its assignments and waiting sides. Once a stretch, in
  // input order, while this capture is where a statement starts.
  void joinUnit(Statements& unit);
  // Resolves the sides that waited for every path, after the last join.
  void finish() { resolvePending(); }

  // The recorded assignments, in input order.
  const AssignTable& assignTable() const { return assignTable_; }
  // Frees the assignment table and the capture's scratch, once the merges are over.
  void release();

  // Told, when set, of every assignment read, recorded or dropped, and of
  // every path that a side adds to the set as a copy (a field path, a "*"
  // path made for "->", a join of texts that do not stand together in the
  // input), with the token it grows from. Every other path is a view of the
  // input where it first appeared.
  Observer* observer = nullptr;

 private:
  // What putInSetB found about the side's own text: its element (kNone for
  // an empty side), or unknown until every path has been read.
  struct SideLookup {
    std::uint32_t element = kNone;
    bool known = true;
  };
  struct PendingSide {
    std::size_t record;
    bool right;
    std::string text;
  };

  // At "=": records the left side, the window, and adds its paths.
  void addAssigns(const Token& assign);
  bool takeRightSide(const Token& t);
  void finishAssignment(bool unterminated);
  [[gnu::cold, gnu::noinline]] void readLeft(const Token& assign);
  [[gnu::cold, gnu::noinline]] void readRight(const Token& t);
  [[gnu::cold, gnu::noinline]] void tellRead(bool unterminated);
  [[gnu::cold, gnu::noinline]] void watchStatement(const Token& t);
  // Adds the paths of the window, the side just read, to the set.
  SideLookup putInSetB();
  SideLookup putPrefixed();
  SideLookup putJoined();
  // The number of the word that window text i is, or kNone; looked up
  // once while the text is in the window.
  std::uint32_t wordAt(int i);
  // Window text i alone as a path; inlined, as it was before stretches.
  [[gnu::always_inline]] std::pair<std::uint32_t, bool> insertToken(int i);
  // A path into the set, or into the stretch's paths.
  // Inlined: it runs for every path a side names.
  [[gnu::always_inline]] std::pair<std::uint32_t, bool> insertPath(PathSet::Shape shape,
                                                                   std::uint32_t a,
                                                                   std::uint32_t b,
                                                                   std::string_view text,
                                                                   bool stable);
  // The field paths of the structure variable named by the window's last
  // text, path `name`: added, or asked for in the stretch (`ifAdded`: only
  // when the set is given `name` just now).
  [[gnu::always_inline]] void fieldsOfLast(std::uint32_t name, bool ifAdded);
  // Adds the field paths of the structure variable `text` (path `name`,
  // word `base`) as the declarations stood at `seen`.
  void addStructFields(std::uint32_t name, std::string_view text, std::uint32_t base,
                       DeclarationsSeen seen);
  void settle(std::uint32_t name);
  // The number of the word that field f of `definition` is, or kNone.
  std::uint32_t fieldWord(int definition, std::uint32_t f, bool complete);
  // Inlined, as it was before copies were told of: it runs for most sides.
  // The shape and words give the path without reading its text again when
  // they are known; Shape::Other leaves it to the text.
  [[gnu::always_inline]] std::uint32_t appendJoined(PathSet::Shape shape, std::uint32_t wa,
                                                    std::uint32_t wb, std::string_view a,
                                                    std::string_view b, std::string_view c = {});
  std::uint32_t appendBuilt(PathSet::Shape shape, std::uint32_t wa, std::uint32_t wb,
                            std::string_view a, std::string_view b, std::string_view c = {});
  // A copied path, and the observer told of it when it is new; out of the
  // way of the plain appends.
  [[gnu::cold, gnu::noinline]] std::uint32_t appendWatched(std::string_view copy,
                                                           std::string_view from);
  std::string_view join(std::string_view a, std::string_view b, std::string_view c, bool& stable);
  void resolvePending();

  const Declarations& declarations_;
  PathSet& setB_;
  UnitPaths* const unit_;
  DeclarationsSeen seen_;  // as seeing() tells
  bool seenTold_ = false;
  std::vector<std::uint32_t> joined_;  // a stretch's paths' elements, while it is joined
  std::array<std::string_view, 3> tmp_;  // the window: the last three token texts, oldest first
  std::array<std::uint32_t, 3> words_{kWordNotLooked, kWordNotLooked,
                                      kWordNotLooked};  // their word numbers
  std::string_view dropped_;                            // the text that last fell out of the window
  std::uint64_t lhcount_ = 0;  // how many tokens the statement in progress has held

  AssignTable assignTable_;
  AssignRecord working_;
  bool inRightSide_ = false;
  bool numberSeen_ = false;
  std::string rhs_;
  std::string pendingLeft_;
  bool leftPending_ = false;
  std::vector<PendingSide> pending_;
  AssignmentRead read_;  // the assignment being read, for an observer
  std::string readLeft_;
  std::string_view first_;      // the first token of the statement in progress after any brace
  bool rightTogether_ = false;  // whether the right side's tokens so far stand together
  const char* rightEnd_ = nullptr;

  std::vector<bool> settled_;  // elements whose name can add no field paths
  // The words of completed definitions' fields that the scan left
  // unnumbered, by field index, once looked up (kWordNotLooked before):
  // each structure variable's paths ask for them, and a lookup takes the
  // word table's lock, which a worker holds while it numbers a piece.
  std::vector<std::uint32_t> fieldWords_;
  std::string scratch_;
};

}  // namespace aliasclasses
