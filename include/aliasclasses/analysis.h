// The analysis as a library: one call, analyse(), that reads a program in
// the input language and gives one read-only Result, the paths with their
// places, the assignments, the relations, the numbered classes, the joins
// with their causes and the warnings; and the answers to "which class is
// this path in" and "why are these two paths in one class" as values.
//
//   aliasclasses::Request what;
//   what.keep = aliasclasses::kKeepJoins | aliasclasses::kKeepChains;
//   const aliasclasses::Result r = aliasclasses::analyse("int x, *p; p = &x;", what);
//   for (aliasclasses::ClassId c : r.classes())
//     for (aliasclasses::PathId p : r.members(c)) ... r.path(p) ...
//
// A Request says what to keep beyond the classes; the analysis runs its
// phases in order and frees each table as soon as nothing that was asked
// for needs it, so that a bare request costs what the report costs.
//
// Every accessor checks its preconditions in every build: asking for a part
// the request did not keep, or for a number out of range, throws
// UsageError naming the call and what was wrong. The numbers are of
// distinct types (ids.h), so that a class cannot pass where a path goes.
// A Result is read-only: any number of threads may read one at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "aliasclasses/chain_step.h"
#include "aliasclasses/export.h"
#include "aliasclasses/ids.h"
#include "aliasclasses/input_limit.h"
#include "aliasclasses/none.h"
#include "aliasclasses/position.h"
#include "aliasclasses/scan_error.h"
#include "aliasclasses/usage_error.h"
#include "aliasclasses/version.h"
#include "aliasclasses/warning_kind.h"

namespace aliasclasses {

// What a Result keeps beyond the paths and their classes, which it always
// has. Each asks for what it names and for nothing it does not need.
enum Keep : unsigned {
  kKeepDeclarations = 1u << 0,  // the structure definitions and the declared variables
  kKeepRelations = 1u << 1,     // the "*" and field relations between the paths
  kKeepAssignments = 1u << 2,  // every assignment as read, with its places; where paths first stand
  kKeepWarnings = 1u << 3,     // what the analysis takes in silently
  kKeepJoins = 1u << 4,        // every join with its cause
  kKeepChains = 1u << 5,       // what why() climbs (implies the joins)
  kKeepRecordLines = 1u << 6,  // where each recorded assignment's "=" stands
  kKeepPlaces = 1u << 7,       // where the sides name paths, and how far (implies the assignments)
  kKeepAll = (1u << 8) - 1,
};

class Result;

// Told of every step of the merge loop as it happens, with the result as
// far as it is made: paths, relations and recorded assignments are
// complete by then, the joins made so far are there. The trace is one.
class ALIASCLASSES_API MergeWatcher {
 public:
  virtual ~MergeWatcher();
  // The merge loop takes recorded assignment `record`; j and k are its
  // sides' representatives, none for both when a side is no path.
  virtual void assignmentMerge(const Result& r, RecordId record, PathId j, PathId k) = 0;
  // merge(x, y) joins the class of x to that of y, as join number
  // r.joinCount(), and will look at `pairs` pairs of relations.
  virtual void merging(const Result& r, PathId x, PathId y, std::uint32_t pairs) = 0;
  // A merge looks at relations c (of its first argument's class) and n (of
  // its second's), whose targets have the representatives p and q.
  virtual void pair(const Result& r, RelationId c, RelationId n, PathId p, PathId q) = 0;
};

struct Request {
  unsigned keep = 0;  // of Keep
  // Paths to look up once the scan is over, while the set still finds
  // paths at no cost: Result::looked(i) gives the element of text i.
  std::vector<std::string> lookups;
  // Follows the merge loop (the trace); null for none.
  MergeWatcher* watcher = nullptr;
  // The threads the analysis may use; 0 for the default: the cores the
  // process may run on, at most kDefaultThreads, for an input of
  // kThreadsFrom bytes or more, and 1 below. The result is the same on any
  // number of threads.
  unsigned threads = 0;
  static constexpr unsigned kDefaultThreads = 8;
  static constexpr std::size_t kThreadsFrom = std::size_t{1} << 20;
};

// The numbers from `first` up to, not including, `last`, as ids.
template <class IdType>
class IdRange {
 public:
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = IdType;
    using difference_type = std::ptrdiff_t;
    using reference = IdType;
    using pointer = void;
    iterator() = default;
    explicit iterator(IdType at) : at_(at) {}
    IdType operator*() const { return at_; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const iterator&) const = default;

   private:
    IdType at_;
  };
  IdRange(std::uint32_t first, std::uint32_t last) : first_(first), last_(last) {}
  iterator begin() const { return iterator(IdType(first_)); }
  iterator end() const { return iterator(IdType(last_)); }
  std::uint32_t size() const { return last_ - first_; }
  bool empty() const { return first_ == last_; }

 private:
  std::uint32_t first_, last_;
};

// The members of a class in set order, each found from the one before.
class ALIASCLASSES_API MemberRange {
 public:
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = PathId;
    using difference_type = std::ptrdiff_t;
    using reference = PathId;
    using pointer = void;
    iterator() = default;
    iterator(const Result* r, PathId at) : r_(r), at_(at) {}
    PathId operator*() const { return at_; }
    iterator& operator++();
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    const Result* r_ = nullptr;
    PathId at_;
  };
  MemberRange(const Result& r, PathId first) : r_(&r), first_(first) {}
  iterator begin() const { return iterator(r_, first_); }
  iterator end() const { return iterator(r_, PathId::None()); }

 private:
  const Result* r_;
  PathId first_;
};

// A result is read-only, and any number of threads may read one at once.
class ALIASCLASSES_API Result {
 public:
  // What became of an assignment.
  enum class Effect { Merged, OneClassAlready, SideNotAPath, Dropped };
  enum class VariableKind { Simple, Pointer, Structure, StructurePointer };

  // One side of an assignment as read: its text, the element of the path
  // of that text (none when there is none, or the assignment is dropped),
  // and the offset where it starts (its "=" for an empty side).
  struct Side {
    std::string_view text;
    PathId path;
    std::uint32_t at = 0;
  };
  // An assignment as read, recorded or dropped.
  struct Assignment {
    std::uint32_t at = 0;  // the offset of its "="
    Side left, right;
    bool recorded = false;
    bool unterminated = false;  // its right side ran to the end of input
    Effect effect = Effect::Dropped;
    RecordId record;             // its place among the recorded ones
    JoinId join;                 // the join its merge made
    std::string_view number;     // the number that dropped it, if any
    std::uint32_t numberAt = 0;
  };
  // Where a walk through the assignments in order stands: handed to
  // assignment() by a caller that reads them one after another, so that
  // each finds its record from the last one's. Each thread holds its own.
  class Cursor {
   public:
    Cursor() = default;

   private:
    friend class Result;
    std::uint32_t assignment_ = kNone;
    std::uint32_t record_ = 0;
  };
  // A declared variable or a field of a structure.
  struct Variable {
    std::string_view name;
    VariableKind kind = VariableKind::Simple;
    StructureId structure;  // the structure kinds: the definition, if one stands there
    std::uint32_t at = 0;   // the offset of its name
  };
  struct Structure {
    std::string_view name;
    bool completed = false;  // false for one still open at the end of input
    std::uint32_t at = 0;
    std::uint32_t fields = 0;
  };
  // A relation: the step `label` ("*" or a field name) from the path it
  // is recorded under to `target` (none when the target's text is no path).
  struct Relation {
    std::string_view label;
    LabelId labelNumber;
    PathId target;
  };
  // A join made the paths a and b one class by merge(x, y): the class of x
  // took the representative y. Its cause is an assignment (`record`, and
  // `assignment` when the assignments are kept), or the earlier join `from`
  // carried along its relations c and n.
  struct Join {
    PathId a, b;
    PathId x, y;
    RecordId record;
    AssignmentId assignment;
    JoinId from;
    RelationId c, n;
    std::uint32_t depth = 0;  // 0 for an assignment's own join
  };
  // The bytes [start, end) of the input.
  struct Span {
    std::uint32_t start = 0, end = 0;
  };
  // Where a side of a recorded assignment names a path: the bytes from the
  // side's first character to the last of its path's text that the input
  // spells out in order, with the bytes the scanner skips between them
  // (white space, "_", "()", line ends) taken along; it stops at the first
  // letter or digit that differs, and short of the next place. The path,
  // and whether the side is the left one; `overLines` when it goes on over a
  // line end, where placeParts() gives its part on each line.
  struct Place {
    std::uint32_t start = 0, end = 0;
    PathId path;
    bool left = false;
    bool overLines = false;
  };
  // One step of a chain: the path `from` is joined to the path `to` by `join`.
  using Step = ChainStep;
  // Why paths are where they are: the steps, then the earlier joins that
  // carried steps come from, back to the assignments, in join order.
  struct Why {
    std::vector<Step> steps;
    std::vector<JoinId> earlier;
  };
  // A warning: its kind, where it points, and what its message names. Each
  // field has one meaning; those that a kind does not name keep their
  // defaults (none, kNone, false, 0).
  struct WarningAt {
    WarningKind kind = WarningKind::NumberDropsAssignment;
    std::uint32_t at = 0;     // the offset it points at
    AssignmentId assignment;  // the assignment read, for the kinds about one
    PathId path;              // RelationNotRecorded: the path whose relation is not recorded
    bool left = false;        // SideNotAPath, PathJoinsTokensApart: the side is the left one
    std::uint32_t tokens = 0;  // PathLeavesOutTokens: the tokens of the left side
    // Another offset it names: the comment that a nested one is in, the
    // keyword that began a declaration list running on, the first
    // declaration of a name declared again, the declaration of a variable
    // named before it.
    std::uint32_t place = kNone;
    // NestedComment, DeclarationRunsOn: where it ends, kNone for the end of input.
    std::uint32_t end = kNone;
    bool redefinition = false;  // SecondDeclaration: a structure defined again
    bool asBase = false;        // NamedBeforeDeclaration: named as the base of a field path
    VariableKind firstKind = VariableKind::Simple;  // SecondDeclaration of a variable: the first's
    std::uint32_t codePoint = 0;                    // BidiControl: the character
    std::string_view a, b;                          // what it quotes beyond its subject
  };

  Result(Result&&) noexcept;
  Result& operator=(Result&&) noexcept;
  ~Result();

  // The input as read, and the line and column of an offset into it (at
  // most its size: the end of input).
  std::string_view input() const;
  Position position(std::uint32_t offset) const;

  // The paths, numbered in order of first appearance.
  std::uint32_t pathCount() const;
  IdRange<PathId> paths() const { return {0, pathCount()}; }
  std::string_view path(PathId p) const;
  // Where a path first appeared (a field path at the name it was made
  // from); needs kKeepAssignments for the paths the set made itself.
  std::uint32_t pathAt(PathId p) const;
  // The path of a text, or none; a lookup after the merges makes the set's
  // lookup tables anew (one thread at a time, under a lock), which
  // Request::lookups avoids.
  PathId find(std::string_view text) const;
  PathId looked(std::size_t i) const;

  // The classes, numbered in the order of their first members: the report's order.
  std::uint32_t classCount() const;
  IdRange<ClassId> classes() const { return {0, classCount()}; }
  ClassId classOf(PathId p) const;
  std::uint32_t classSize(ClassId c) const;
  PathId representative(ClassId c) const;
  // The members in set order: the first, then each one's next (none after the last).
  PathId firstMember(ClassId c) const;
  PathId nextMember(PathId p) const;
  MemberRange members(ClassId c) const { return {*this, firstMember(c)}; }
  // The members' texts, in set order.
  std::vector<std::string_view> memberNames(ClassId c) const;

  // The relations (kKeepRelations), numbered path by path in list order:
  // relations(p) are those recorded under p.
  std::uint32_t relationCount() const;
  RelationId firstRelation(PathId p) const;
  IdRange<RelationId> relations(PathId p) const;
  Relation relation(RelationId r) const;
  // The path that relation r is recorded under.
  PathId relationOwner(RelationId r) const;
  // The label numbers run from 0 to labelCount() - 1.
  std::uint32_t labelCount() const;
  std::string_view label(LabelId number) const;

  // The recorded assignments, in input order: their sides' paths, and
  // (kKeepRecordLines, or kKeepAssignments) where their "=" stands.
  std::uint32_t recordCount() const;
  PathId recordPath(RecordId record, bool right) const;
  std::uint32_t recordAt(RecordId record) const;
  // The text of a recorded side (kKeepRecordLines or kKeepAssignments):
  // its path's, or as read when it is none.
  std::string_view recordText(RecordId record, bool right) const;

  // Every assignment as read (kKeepAssignments), in input order; 0 of them
  // when they are not kept.
  std::uint32_t assignmentCount() const;
  IdRange<AssignmentId> assignments() const { return {0, assignmentCount()}; }
  Assignment assignment(AssignmentId i) const;
  // The same, for a caller that reads them in order: `cursor` holds where it is.
  Assignment assignment(AssignmentId i, Cursor& cursor) const;
  // Its sides' texts and the number that dropped it, without the rest.
  std::string_view assignmentText(AssignmentId i, bool right) const;
  std::string_view assignmentNumber(AssignmentId i) const;

  // The declarations (kKeepDeclarations).
  std::uint32_t variableCount() const;
  Variable variable(VariableId i) const;
  std::uint32_t structureCount() const;
  Structure structure(StructureId i) const;
  Variable field(StructureId structure, std::uint32_t i) const;

  // The joins (kKeepJoins), in the order the merges made them; join i is
  // "join i + 1" in the trace and the explanations. 0 of them when they
  // are not kept.
  std::uint32_t joinCount() const;
  IdRange<JoinId> joins() const { return {0, joinCount()}; }
  Join join(JoinId i) const;
  // The join whose pairs a merge is now looking at, when it looks at relation c.
  JoinId joinOfPair(RelationId c) const;
  // The size of the class whose representative is `rep`, as far as the
  // merges have gone (kKeepJoins): what a watcher sees of the classes.
  std::uint32_t classSizeSoFar(PathId rep) const;

  // Why two paths of one class are (kKeepChains): the chain of joins from a
  // to b, none for paths of two classes. Why the members of a's class are:
  // for each but a, in breadth-first order from a, the step to its
  // neighbour on its chain to a.
  Why why(PathId a, PathId b) const;
  Why why(PathId a) const;
  // Each path's parent in the forest of joins, and the join that links
  // them (none for a root): a chain is the climb from both ends.
  PathId parentInForest(PathId p) const;
  JoinId joinToParent(PathId p) const;

  // The warnings (kKeepWarnings), in order of position; 0 of them when
  // they are not kept.
  std::uint32_t warningCount() const;
  IdRange<WarningId> warnings() const { return {0, warningCount()}; }
  WarningAt warning(WarningId i) const;
  // How far the text a warning names reaches: from its offset, the number,
  // side, path, word, "/*", "*/", "=" or skipped bytes it is about; at
  // least one byte while the input goes on there.
  Span warningSpan(WarningId i) const;

  // The places (kKeepPlaces), in order of position, none overlapping the
  // next: what the page marks and the language server finds at a position.
  // They are found on the first call that reads them.
  std::uint32_t placeCount() const;
  IdRange<PlaceId> places() const { return {0, placeCount()}; }
  Place place(PlaceId i) const;
  // The place that holds `offset` or ends at it (the later of two), none
  // for an offset no place reaches.
  PlaceId placeAt(std::uint32_t offset) const;
  // A place's part on each line it stands on, in order: from the first of
  // its path's characters on that line to the last; a line of skipped
  // bytes alone has none. A place on one line, or an empty one, is its one
  // part.
  std::vector<Span> placeParts(PlaceId i) const;

 private:
  // What a result holds; made by analyse() alone.
  struct State;
  std::uint32_t recordOf(std::uint32_t assignment, Cursor& cursor) const;
  void needs(const char* call, unsigned keep, const char* names) const;
  void needsRecords(const char* call) const;
  friend ALIASCLASSES_API Result analyse(std::string input, const Request& what);
  explicit Result(std::unique_ptr<State> state);
  std::unique_ptr<State> s_;
};

// Analyses `input`, keeping what `what` asks for. Throws std::length_error
// for an input of more than kMaxInputBytes; ScanError for a fatal error of
// the scanner library; std::bad_alloc when memory runs out (after calling
// the installed new-handler, as operator new does: a program that installs
// one that ends it ends there).
ALIASCLASSES_API Result analyse(std::string input, const Request& what = {});

}  // namespace aliasclasses
