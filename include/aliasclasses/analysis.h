// The analysis as a library: one call, analyse(), that reads a program in
// the input language and gives one read-only Result, the paths with their
// places, the assignments, the relations, the numbered classes, the joins
// with their causes and the warnings; and the answers to "which class is
// this path in" and "why are these two paths in one class" as values.
//
//   aliasclasses::Request what;
//   what.keep = aliasclasses::kKeepJoins | aliasclasses::kKeepChains;
//   const aliasclasses::Result r = aliasclasses::analyse("int x, *p; p = &x;", what);
//   for (std::uint32_t c = 0; c < r.classCount(); ++c) ... r.members(c) ...
//
// A Request says what to keep beyond the classes; the analysis runs its
// phases in order and frees each table as soon as nothing that was asked
// for needs it, so that a bare request costs what the report costs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/chain_step.h"
#include "text/input_limit.h"
#include "text/none.h"
#include "text/position.h"
#include "core/scan_error.h"
#include "record/warnings.h"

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
  kKeepAll = (1u << 7) - 1,
};

class Result;

// Told of every step of the merge loop as it happens, with the result as
// far as it is made: paths, relations and recorded assignments are
// complete by then, the joins made so far are there. The trace is one.
class MergeWatcher {
 public:
  virtual ~MergeWatcher() = default;
  // The merge loop takes recorded assignment `record`; j and k are its
  // sides' representatives, kNone for both when a side is no path.
  virtual void assignmentMerge(const Result& r, std::size_t record, std::uint32_t j,
                               std::uint32_t k) = 0;
  // merge(x, y) joins the class of x to that of y, as join number
  // r.joinCount(), and will look at `pairs` pairs of relations.
  virtual void merging(const Result& r, std::uint32_t x, std::uint32_t y, std::uint32_t pairs) = 0;
  // A merge looks at relations c (of its first argument's class) and n (of
  // its second's), whose targets have the representatives p and q.
  virtual void pair(const Result& r, std::uint32_t c, std::uint32_t n, std::uint32_t p,
                    std::uint32_t q) = 0;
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

// Read by one thread at a time: asking for the assignments in order is
// cheap because the result keeps a hint of the one asked for last.
class Result {
 public:
  // What became of an assignment.
  enum class Effect { Merged, OneClassAlready, SideNotAPath, Dropped };
  enum class VariableKind { Simple, Pointer, Structure, StructurePointer };

  // One side of an assignment as read: its text, the element of the path
  // of that text (kNone when there is none, or the assignment is dropped),
  // and the offset where it starts (its "=" for an empty side).
  struct Side {
    std::string_view text;
    std::uint32_t path = kNone;
    std::uint32_t at = 0;
  };
  // An assignment as read, recorded or dropped.
  struct Assignment {
    std::uint32_t at = 0;  // the offset of its "="
    Side left, right;
    bool recorded = false;
    bool unterminated = false;  // its right side ran to the end of input
    Effect effect = Effect::Dropped;
    std::uint32_t record = kNone;  // its place among the recorded ones
    std::uint32_t join = kNone;    // the join its merge made
    std::string_view number;       // the number that dropped it, if any
    std::uint32_t numberAt = 0;
  };
  // A declared variable or a field of a structure.
  struct Variable {
    std::string_view name;
    VariableKind kind = VariableKind::Simple;
    std::uint32_t structure = kNone;  // the structure kinds: the definition, if one stands there
    std::uint32_t at = 0;             // the offset of its name
  };
  struct Structure {
    std::string_view name;
    bool completed = false;  // false for one still open at the end of input
    std::uint32_t at = 0;
    std::uint32_t fields = 0;
  };
  // A relation: the step `label` ("*" or a field name) from the path it
  // is recorded under to `target` (kNone when the target's text is no path).
  struct Relation {
    std::string_view label;
    std::uint32_t labelNumber = 0;
    std::uint32_t target = kNone;
  };
  // A join made the paths a and b one class by merge(x, y): the class of x
  // took the representative y. Its cause is an assignment (`record`, and
  // `assignment` when the assignments are kept), or the earlier join `from`
  // carried along its relations c and n.
  struct Join {
    std::uint32_t a = kNone, b = kNone;
    std::uint32_t x = kNone, y = kNone;
    std::uint32_t record = kNone;
    std::uint32_t assignment = kNone;
    std::uint32_t from = kNone;
    std::uint32_t c = kNone, n = kNone;
    std::uint32_t depth = 0;  // 0 for an assignment's own join
  };
  // One step of a chain: the path `from` is joined to the path `to` by `join`.
  using Step = ChainStep;
  // Why paths are where they are: the steps, then the earlier joins that
  // carried steps come from, back to the assignments, in join order.
  struct Why {
    std::vector<Step> steps;
    std::vector<std::uint32_t> earlier;
  };
  // A warning as the outputs word it.
  struct WarningAt {
    Warning::Kind kind = Warning::NumberDropsAssignment;
    std::uint32_t at = 0;          // the offset it points at
    std::uint32_t assignment = 0;  // the assignment read, for the kinds about one
    std::uint32_t path = 0;        // the path, for a relation not recorded
    std::uint32_t place = 0;       // another offset it names, kNone for the end of input
    // The tokens of a side, where it counts them; a third offset it names; a
    // kind of variable; or the code point of a bidirectional control.
    std::uint32_t count = 0;
    bool left = false;      // for a side: whether it is the left one; for a second declaration,
                            // whether it is a definition
    std::string_view a, b;  // what it quotes beyond its subject
  };

  Result(Result&&) noexcept;
  Result& operator=(Result&&) noexcept;
  ~Result();

  // The input as read, and the line and column of an offset into it.
  std::string_view input() const;
  Position position(std::uint32_t offset) const;

  // The paths, numbered in order of first appearance.
  std::uint32_t pathCount() const;
  std::string_view path(std::uint32_t element) const;
  // Where a path first appeared (a field path at the name it was made
  // from); needs kKeepAssignments for the paths the set made itself.
  std::uint32_t pathAt(std::uint32_t element) const;
  // The element of a path, or kNone; a lookup after the merges makes the
  // set's lookup tables anew, which Request::lookups avoids.
  std::uint32_t find(std::string_view text) const;
  std::uint32_t looked(std::size_t i) const;

  // The classes, numbered in the order of their first members: the report's order.
  std::uint32_t classCount() const;
  std::uint32_t classOf(std::uint32_t element) const;
  std::uint32_t classSize(std::uint32_t c) const;
  std::uint32_t representative(std::uint32_t c) const;
  // The members in set order: the first, then each one's next (kNone after the last).
  std::uint32_t firstMember(std::uint32_t c) const;
  std::uint32_t nextMember(std::uint32_t element) const;
  std::vector<std::uint32_t> members(std::uint32_t c) const;

  // The relations (kKeepRelations), numbered path by path in list order:
  // those of path e are firstRelation(e) to firstRelation(e + 1) - 1.
  std::uint32_t relationCount() const;
  std::uint32_t firstRelation(std::uint32_t element) const;
  Relation relation(std::uint32_t r) const;
  // The path that relation r is recorded under.
  std::uint32_t relationOwner(std::uint32_t r) const;
  // The label numbers run from 0 to labelCount() - 1.
  std::uint32_t labelCount() const;
  std::string_view label(std::uint32_t number) const;

  // The recorded assignments, in input order: their sides' paths, and
  // (kKeepRecordLines, or kKeepAssignments) where their "=" stands.
  std::size_t recordCount() const;
  std::uint32_t recordPath(std::size_t record, bool right) const;
  std::uint32_t recordAt(std::size_t record) const;
  // The text of a recorded side: its path's, or as read when it is none.
  std::string_view recordText(std::size_t record, bool right) const;

  // Every assignment as read (kKeepAssignments), in input order.
  std::size_t assignmentCount() const;
  Assignment assignment(std::size_t i) const;
  // Its sides' texts and the number that dropped it, without the rest.
  std::string_view assignmentText(std::size_t i, bool right) const;
  std::string_view assignmentNumber(std::size_t i) const;

  // The declarations (kKeepDeclarations).
  std::size_t variableCount() const;
  Variable variable(std::size_t i) const;
  std::size_t structureCount() const;
  Structure structure(std::size_t i) const;
  Variable field(std::size_t structure, std::size_t i) const;

  // The joins (kKeepJoins), in the order the merges made them; join i is
  // "join i + 1" in the trace and the explanations.
  std::size_t joinCount() const;
  Join join(std::size_t i) const;
  // The join whose pairs a merge is now looking at, when it looks at relation c.
  std::uint32_t joinOfPair(std::uint32_t c) const;
  // The size of the class whose representative is `rep`, as far as the
  // merges have gone (kKeepJoins): what a watcher sees of the classes.
  std::uint32_t classSizeSoFar(std::uint32_t rep) const;

  // Why two paths of one class are (kKeepChains): the chain of joins from a
  // to b. Why the members of a's class are: for each but a, in
  // breadth-first order from a, the step to its neighbour on its chain to a.
  Why why(std::uint32_t a, std::uint32_t b) const;
  Why why(std::uint32_t a) const;
  // Each path's parent in the forest of joins, and the join that links
  // them (kNone for a root): a chain is the climb from both ends.
  std::uint32_t parentInForest(std::uint32_t element) const;
  std::uint32_t joinToParent(std::uint32_t element) const;

  // The warnings (kKeepWarnings), in order of position.
  std::size_t warningCount() const;
  WarningAt warning(std::size_t i) const;

 public:
  // What a result holds; made by analyse() alone.
  struct State;

 private:
  std::uint32_t recordOf(std::size_t assignment) const;
  friend Result analyse(std::string input, const Request& what);
  explicit Result(std::unique_ptr<State> state);
  std::unique_ptr<State> s_;
};

// Analyses `input` (at most kMaxInputBytes), keeping what `what` asks for. Memory running out ends
// the program through the one out-of-memory answer (out_of_memory.h); a
// fatal error of the scanner library throws ScanError.
Result analyse(std::string input, const Request& what = {});

}  // namespace aliasclasses
