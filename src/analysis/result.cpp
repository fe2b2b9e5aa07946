// The accessors of a Result: each checks what it is asked for, then reads
// the table of the stage that made it.
#include <algorithm>
#include <string>

#include "analysis/result_state.h"
#include "text/failure.h"

namespace aliasclasses {

namespace {

// The codes POINTER, STRUCTVAR and STRUCTPTR come from the declaration tables. A code other than
// these three reads as Simple instead of failing, so a new code needs its own case here.
// variable(), field() and the warnings all go through this one mapping.
Result::VariableKind kindOf(int kind) {
  switch (kind) {
    case POINTER:
      return Result::VariableKind::Pointer;
    case STRUCTVAR:
      return Result::VariableKind::Structure;
    case STRUCTPTR:
      return Result::VariableKind::StructurePointer;
    default:
      return Result::VariableKind::Simple;
  }
}

// It does not return, so needs() and outOfRange() can end on it.
[[noreturn]] void misuse(const std::string& message) {
  ALIASCLASSES_THROW(UsageError(message), message.c_str());
}

// "Result::path: path 9 is out of range (7 paths)".
[[noreturn, gnu::cold, gnu::noinline]] void outOfRange(const char* call, const char* what,
                                                       std::uint64_t n, std::uint64_t count) {
  // The ending fits the count: "7 paths", "1 path", "0 classes".
  const std::string_view plural = what == std::string_view("class") ? "es" : "s";
  misuse(std::string("Result::") + call + ": " + what + " " +
         (n == kNone ? std::string("none") : std::to_string(n)) + " is out of range (" +
         std::to_string(count) + " " + what + std::string(count == 1 ? "" : plural) + ")");
}

// The check of every number a caller hands in: one comparison on the way
// that the report takes for each of its paths.
inline void inRange(const char* call, const char* what, std::uint64_t n, std::uint64_t count) {
  // The comparison is strict, so with a count of 7 the numbers 0 to 6 pass, and with a count of 0
  // nothing does. Callers that also accept one past the end hand in the count plus one. A None id
  // holds the largest 32-bit number, so it fails here against an ordinary count without a test of
  // its own.
  if (n >= count) [[unlikely]]
    outOfRange(call, what, n, count);
}

}  // namespace

Result::Result(std::unique_ptr<State> state) : s_(std::move(state)) {}
// The moves and the destructor are defaulted here, where State is a complete type, because
// unique_ptr must see the whole type to delete it. A move hands over the pointer and leaves the
// state where it is. The Result moved from holds no state, and the accessors dereference s_
// without a test, so it may only be assigned to or destroyed.
Result::Result(Result&&) noexcept = default;
Result& Result::operator=(Result&&) noexcept = default;
Result::~Result() = default;
MergeWatcher::~MergeWatcher() = default;

std::string_view version() noexcept { return ALIASCLASSES_VERSION_STRING; }

// Members are linked one to the next, and each step asks the Result for the link, range check
// included. The iterator points at its Result, which must therefore outlive the walk and not be
// moved during it.
MemberRange::iterator& MemberRange::iterator::operator++() {
  at_ = r_->nextMember(at_);
  return *this;
}

// "Result::relation: needs kKeepRelations" unless one of `keep` is kept.
void Result::needs(const char* call, unsigned keep, const char* names) const {
  // The bits come from the request after keptWith() has widened it, so a request for kKeepChains
  // also meets a need for kKeepJoins. `names` is only the text for the message and has to be kept
  // in step with `keep` by hand.
  if (s_->keeps(keep)) [[likely]]
    return;
  misuse(std::string("Result::") + call + ": needs " + names);
}

std::string_view Result::input() const { return s_->analysis.input(); }
Position Result::position(std::uint32_t offset) const {
  // The end of the input is a valid place: for 10 bytes the offsets 0 to 10 pass and 11 throws.
  // The sum is made in 64 bits so that it cannot wrap for the longest input.
  inRange("position", "offset", offset, std::uint64_t{input().size()} + 1);
  return s_->analysis.position(offset);
}

// analyse() saves this number in the state. When there is a recording it does so before the merges
// begin, so a MergeWatcher can already call the accessors that check against it.
std::uint32_t Result::pathCount() const { return s_->paths; }
std::string_view Result::path(PathId p) const {
  inRange("path", "path", p, s_->paths);
  return s_->analysis.setB()[p];
}

std::uint32_t Result::pathAt(PathId p) const {
  inRange("pathAt", "path", p, pathCount());
  // A request for the classes alone has no recording, and the offset then comes from the set of
  // paths itself.
  if (s_->diagnostics) return s_->diagnostics->pathOffset(p);
  return s_->analysis.setB().sourceOffset(p);
}

PathId Result::find(std::string_view text) const {
  // Callers on several threads may share one const Result, so searches of the set take turns under
  // this lock. Texts known before the analysis can go into Request::lookups instead and be read
  // through looked() without it.
  const Hold hold(s_->findLock);
  return PathId(s_->analysis.setB().find(text));
}
// `i` counts the texts of Request::lookups in the order they were given, duplicates included.
// Without lookups the table is empty and every index throws.
PathId Result::looked(std::size_t i) const {
  inRange("looked", "lookup", i, s_->looked.size());
  return s_->looked[i];
}

std::uint32_t Result::classCount() const { return s_->analysis.numbers().count(); }
ClassId Result::classOf(PathId p) const {
  inRange("classOf", "path", p, s_->paths);
  return ClassId(s_->analysis.numbers().classOf(p));
}
std::uint32_t Result::classSize(ClassId c) const {
  inRange("classSize", "class", c, classCount());
  return s_->analysis.numbers().size(c);
}
PathId Result::representative(ClassId c) const {
  inRange("representative", "class", c, classCount());
  return PathId(s_->analysis.numbers().representative(c));
}
PathId Result::firstMember(ClassId c) const {
  inRange("firstMember", "class", c, classCount());
  return PathId(s_->analysis.numbers().first(c));
}
PathId Result::nextMember(PathId p) const {
  inRange("nextMember", "path", p, s_->paths);
  return PathId(s_->analysis.numbers().next(p));
}
// The vector holds views in the order of members(), not copies of the texts, so they are good only
// as long as the text behind path() is.
std::vector<std::string_view> Result::memberNames(ClassId c) const {
  inRange("memberNames", "class", c, classCount());
  std::vector<std::string_view> names;
  names.reserve(classSize(c));
  for (PathId p : members(c))
    names.push_back(path(p));
  return names;
}

std::uint32_t Result::relationCount() const {
  needs("relationCount", kKeepRelations, "kKeepRelations");
  // begin(p) is the number of path p's first relation, so begin() one past the last path is the
  // total. Three paths with 2, 0 and 1 relations begin at 0, 2 and 2, and begin(3) gives 3.
  return s_->analysis.classes().prefix.begin(pathCount());
}
RelationId Result::firstRelation(PathId p) const {
  needs("firstRelation", kKeepRelations, "kKeepRelations");
  // One past the last path is allowed, so that firstRelation(p + 1) can serve as the end of p's
  // relations even for the last path.
  inRange("firstRelation", "path", p, std::uint64_t{pathCount()} + 1);
  return RelationId(s_->analysis.classes().prefix.begin(p));
}
IdRange<RelationId> Result::relations(PathId p) const {
  needs("relations", kKeepRelations, "kKeepRelations");
  inRange("relations", "path", p, pathCount());
  const PrefixRelations& prefix = s_->analysis.classes().prefix;
  // The range is half open. A path without relations begins where the next one does, which makes
  // its range empty.
  return {prefix.begin(p), prefix.begin(p + 1)};
}
Result::Relation Result::relation(RelationId r) const {
  needs("relation", kKeepRelations, "kKeepRelations");
  inRange("relation", "relation", r, relationCount());
  const PrefixRelations& prefix = s_->analysis.classes().prefix;
  // The qualified name is needed because plain Relation means Result::Relation inside a member of
  // Result.
  const aliasclasses::Relation& rel = prefix[r];
  return {prefix.labelText(rel.label), LabelId(rel.label), PathId(rel.target)};
}
PathId Result::relationOwner(RelationId r) const {
  needs("relationOwner", kKeepRelations, "kKeepRelations");
  inRange("relationOwner", "relation", r, relationCount());
  return PathId(s_->analysis.classes().prefix.owner(r));
}
std::uint32_t Result::labelCount() const {
  needs("labelCount", kKeepRelations, "kKeepRelations");
  return s_->analysis.classes().prefix.labelCount();
}
std::string_view Result::label(LabelId number) const {
  needs("label", kKeepRelations, "kKeepRelations");
  inRange("label", "label", number, labelCount());
  return s_->analysis.classes().prefix.labelText(number);
}

// The recorded assignments stay for every request beyond the classes alone.
void Result::needsRecords(const char* call) const {
  // The test is for the recording itself, not for a bit of `keep`: a request with only a watcher
  // or only lookups keeps no parts and still has its records.
  if (s_->diagnostics) [[likely]]
    return;
  misuse(std::string("Result::") + call +
         ": needs a request beyond the classes (kKeepRecordLines, say)");
}
std::uint32_t Result::recordCount() const {
  needsRecords("recordCount");
  return static_cast<std::uint32_t>(s_->analysis.statements().assignTable().size());
}
PathId Result::recordPath(RecordId record, bool right) const {
  needsRecords("recordPath");
  inRange("recordPath", "record", record, recordCount());
  // A side whose text is no path holds kNone here and comes out as None().
  const AssignRecord& r = s_->analysis.statements().assignTable()[record];
  return PathId(right ? r.rhs : r.lhs);
}
std::uint32_t Result::recordAt(RecordId record) const {
  // One bit is tested although the message names two, because keptWith() adds kKeepRecordLines to
  // every request for kKeepAssignments.
  needs("recordAt", kKeepRecordLines, "kKeepRecordLines or kKeepAssignments");
  inRange("recordAt", "record", record, recordCount());
  return s_->diagnostics->recordAt(record);
}
std::string_view Result::recordText(RecordId record, bool right) const {
  needs("recordText", kKeepRecordLines, "kKeepRecordLines or kKeepAssignments");
  inRange("recordText", "record", record, recordCount());
  return s_->diagnostics->sideText(record, right);
}

std::uint32_t Result::assignmentCount() const {
  // Without the part this gives 0 instead of throwing, so a loop over the assignments simply does
  // not run. joinCount() and warningCount() do the same, while asking for a single element still
  // throws.
  if (!s_->keeps(kKeepAssignments)) return 0;
  return static_cast<std::uint32_t>(s_->diagnostics->assignments().size());
}

// The record of the recorded assignment i: the one after the cursor's, when
// the cursor stands on the assignment before; else found by a search of
// the records, which are in the order of the assignments.
std::uint32_t Result::recordOf(std::uint32_t i, Cursor& cursor) const {
  // After the call record_ is the number of recorded assignments before i, which is the record of
  // i if i was recorded. Say assignments 0, 2 and 3 are recorded and 1 is dropped: going from 0 to
  // 1 moves record_ from 0 to 1, going on to 2 adds nothing, and record 1 is indeed assignment 2.
  const Diagnostics& d = *s_->diagnostics;
  // The test for kNone has to stand first: kNone + 1 wraps to 0, so an unused cursor asked for
  // assignment 0 would otherwise index the table with kNone.
  if (cursor.assignment_ != kNone && cursor.assignment_ + 1 == i) {
    cursor.record_ += d.assignments()[cursor.assignment_].recorded ? 1 : 0;
  } else if (cursor.assignment_ != i) {
    // This finds the first record whose assignment is not before i. With records for assignments
    // 0, 2 and 3 and i = 2, high drops to 1, then low rises to 1, the record sought. A cursor
    // already on i skips both branches and keeps its record.
    std::size_t low = 0, high = recordCount();
    while (low < high) {
      const std::size_t mid = low + (high - low) / 2;
      if (d.seenIndexOfRecord(mid) < i) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    cursor.record_ = static_cast<std::uint32_t>(low);
  }
  cursor.assignment_ = i;
  return cursor.record_;
}

Result::Assignment Result::assignment(AssignmentId i) const {
  // A fresh cursor means a binary search on each call. Loops over many assignments should hand in
  // a cursor of their own, as findPlaces() does.
  Cursor fresh;
  return assignment(i, fresh);
}

Result::Assignment Result::assignment(AssignmentId i, Cursor& cursor) const {
  needs("assignment", kKeepAssignments, "kKeepAssignments");
  inRange("assignment", "assignment", i, assignmentCount());
  const Diagnostics& d = *s_->diagnostics;
  const SeenAssignment& seen = d.assignments()[i];
  Assignment a;
  a.at = seen.at;
  a.left = {d.text(seen.lhs), PathId::None(), d.leftAt(i)};
  a.right = {d.text(seen.rhs), PathId::None(), d.rightAt(i)};
  a.recorded = seen.recorded;
  a.unterminated = seen.unterminated;
  a.number = d.numberText(i);
  if (!a.number.empty()) a.numberAt = d.numberAt(i);
  // This runs for dropped assignments too, so that the cursor moves over them. Were it left
  // behind, the next call would have to search again.
  const std::uint32_t record = recordOf(i, cursor);
  // A dropped assignment keeps its texts, offsets and number, but its record, paths, join and
  // effect stay as they were set up.
  if (!seen.recorded) return a;
  a.record = RecordId(record);
  a.left.path = recordPath(a.record, false);
  a.right.path = recordPath(a.record, true);
  if (s_->keeps(kKeepJoins)) a.join = JoinId(d.provenance().joinOfRecord(record));
  if (a.left.path.isNone() || a.right.path.isNone()) {
    a.effect = Effect::SideNotAPath;
  } else {
    a.effect = a.join.isNone() ? Effect::OneClassAlready : Effect::Merged;
  }
  return a;
}

std::string_view Result::assignmentText(AssignmentId i, bool right) const {
  needs("assignmentText", kKeepAssignments, "kKeepAssignments");
  inRange("assignmentText", "assignment", i, assignmentCount());
  const Diagnostics& d = *s_->diagnostics;
  const SeenAssignment& seen = d.assignments()[i];
  // The text is read straight from the table, with no search for the record, which makes this
  // cheaper than assignment() when only a side is wanted.
  return d.text(right ? seen.rhs : seen.lhs);
}

std::string_view Result::assignmentNumber(AssignmentId i) const {
  needs("assignmentNumber", kKeepAssignments, "kKeepAssignments");
  inRange("assignmentNumber", "assignment", i, assignmentCount());
  return s_->diagnostics->numberText(i);
}

std::uint32_t Result::variableCount() const {
  needs("variableCount", kKeepDeclarations, "kKeepDeclarations");
  return static_cast<std::uint32_t>(s_->analysis.declarations().vartable().size());
}

Result::Variable Result::variable(VariableId i) const {
  needs("variable", kKeepDeclarations, "kKeepDeclarations");
  inRange("variable", "variable", i, variableCount());
  const Declarations& decls = s_->analysis.declarations();
  const VarRecord v = decls.vartable()[i];
  Variable out{v.name, kindOf(v.kind), StructureId::None(), v.offset};
  if (v.kind == STRUCTVAR || v.kind == STRUCTPTR) {
    // The stored index is signed and may lie outside the table. The variable is still returned
    // then, with structure None(), so a number given out here can be passed to structure().
    const bool stored =
        v.sdefIndex >= 0 && static_cast<std::size_t>(v.sdefIndex) < decls.sdef().size();
    if (stored) out.structure = StructureId(static_cast<std::uint32_t>(v.sdefIndex));
  }
  return out;
}

std::uint32_t Result::structureCount() const {
  needs("structureCount", kKeepDeclarations, "kKeepDeclarations");
  return static_cast<std::uint32_t>(s_->analysis.declarations().sdef().size());
}

Result::Structure Result::structure(StructureId i) const {
  needs("structure", kKeepDeclarations, "kKeepDeclarations");
  inRange("structure", "structure", i, structureCount());
  const Declarations& decls = s_->analysis.declarations();
  const StructDef def = decls.sdef()[i];
  // The second value is true for the structures numbered below isdef(): with isdef() at 2 and
  // three entries, 0 and 1 have it and 2 does not.
  return {def.name, i < static_cast<std::size_t>(decls.isdef()), def.offset,
          static_cast<std::uint32_t>(def.fields.size())};
}

Result::Variable Result::field(StructureId structure, std::uint32_t i) const {
  needs("field", kKeepDeclarations, "kKeepDeclarations");
  inRange("field", "structure", structure, structureCount());
  const StructDef& def = s_->analysis.declarations().sdef()[structure];
  inRange("field", "field", i, def.fields.size());
  const VarRecord f = def.fields[i];
  // A field comes back as a Variable whose structure is None() even when its kind is a structure,
  // unlike what variable() gives.
  return {f.name, kindOf(f.kind), StructureId::None(), f.offset};
}

std::uint32_t Result::joinCount() const {
  if (!s_->keeps(kKeepJoins)) return 0;
  return static_cast<std::uint32_t>(s_->diagnostics->provenance().joins().size());
}

Result::Join Result::join(JoinId i) const {
  needs("join", kKeepJoins, "kKeepJoins");
  inRange("join", "join", i, joinCount());
  const Diagnostics& d = *s_->diagnostics;
  const Provenance& p = d.provenance();
  const aliasclasses::Join& j = p.joins()[i];
  Join out{PathId(p.a(j)), PathId(p.b(j)), PathId(j.x),  PathId(j.y),     RecordId(j.record),
           AssignmentId(), JoinId(j.from), RelationId(j.c), RelationId(j.n), j.depth};
  // A join that stems from no assignment has no record, and kNone must not reach
  // seenIndexOfRecord(). The assignment also stays None() when the assignments were not kept.
  if (j.record != kNone && s_->keeps(kKeepAssignments))
    out.assignment = AssignmentId(static_cast<std::uint32_t>(d.seenIndexOfRecord(j.record)));
  return out;
}

std::uint32_t Result::classSizeSoFar(PathId rep) const {
  needs("classSizeSoFar", kKeepJoins, "kKeepJoins");
  inRange("classSizeSoFar", "path", rep, pathCount());
  // This reads the recording's own count, not the class numbers that classSize() uses, which
  // analyse() makes only after the merges.
  return s_->diagnostics->provenance().classSize(rep);
}

JoinId Result::joinOfPair(RelationId c) const {
  needs("joinOfPair", kKeepJoins, "kKeepJoins");
  // The limit is read from the table directly because relationCount() would demand kKeepRelations,
  // which a request for the joins need not have.
  inRange("joinOfPair", "relation", c, s_->analysis.classes().prefix.begin(pathCount()));
  return JoinId(s_->diagnostics->provenance().joinOfPair(c));
}

namespace {

// Pairs a chain or tree of steps with the earlier joins that its steps rest on, as
// Provenance::sources() gives them. Both forms of why() end here.
Result::Why whyOf(const Provenance& p, std::vector<ChainStep> chain) {
  Result::Why why;
  for (std::uint32_t j : p.sources(chain))
    why.earlier.push_back(JoinId(j));
  // The chain is moved only after sources() has read it; the other way round, sources() would be
  // handed an emptied vector.
  why.steps = std::move(chain);
  return why;
}

}  // namespace

Result::Why Result::why(PathId a, PathId b) const {
  needs("why", kKeepChains, "kKeepChains");
  inRange("why", "path", a, pathCount());
  inRange("why", "path", b, pathCount());
  // Steps lead only from path to path within one class, so two paths of different classes are
  // refused before chain() is asked. A path paired with itself passes.
  if (classOf(a) != classOf(b))
    misuse("Result::why: paths " + std::to_string(a) + " and " + std::to_string(b) +
           " are in two classes");
  const Provenance& p = s_->diagnostics->provenance();
  return whyOf(p, p.chain(a, b));
}

Result::Why Result::why(PathId a) const {
  needs("why", kKeepChains, "kKeepChains");
  inRange("why", "path", a, pathCount());
  const Provenance& p = s_->diagnostics->provenance();
  // In place of one chain between two paths, this takes the steps of a tree from `a` over the
  // members of its class.
  std::vector<ChainStep> tree = p.tree(a, s_->analysis.numbers().members(classOf(a)));
  return whyOf(p, std::move(tree));
}

// With joinToParent() this lets a caller climb the forest one step at a time. kKeepChains brings
// kKeepJoins along, so the join number found there can be passed to join().
PathId Result::parentInForest(PathId p) const {
  needs("parentInForest", kKeepChains, "kKeepChains");
  inRange("parentInForest", "path", p, pathCount());
  return PathId(s_->diagnostics->provenance().parent(p));
}

JoinId Result::joinToParent(PathId p) const {
  needs("joinToParent", kKeepChains, "kKeepChains");
  inRange("joinToParent", "path", p, pathCount());
  return JoinId(s_->diagnostics->provenance().joinToParent(p));
}

std::uint32_t Result::warningCount() const {
  if (!s_->keeps(kKeepWarnings)) return 0;
  return static_cast<std::uint32_t>(s_->diagnostics->warnings().size());
}

namespace {

// True for the kinds whose `subject` is the number of an assignment. A new kind of that sort must
// be added by hand, since the default hides it from the compiler, and warningSpan() may then look
// up an assignment that was never filled in.
bool aboutAnAssignment(WarningKind kind) {
  switch (kind) {
    case WarningKind::NumberDropsAssignment:
    case WarningKind::SideNotAPath:
    case WarningKind::UnterminatedAssignment:
    case WarningKind::LeftSideTakesTokens:
    case WarningKind::SecondAssignInRightSide:
    case WarningKind::PathLeavesOutTokens:
    case WarningKind::PathJoinsTokensApart:
    case WarningKind::OperatorReadAsAssign:
      return true;
    default:
      return false;
  }
}

// The recorded warning's fields, which serve several kinds each, spelled
// out one meaning to a field.
void spellOut(const Warning& w, Result::WarningAt& out) {
  // The same `subject` field means different things: 12 is assignment 12 in a SideNotAPath, path
  // 12 in a RelationNotRecorded, and goes to `place` in a NestedComment. The assignment is set
  // before the switch because some of its kinds fill in further fields as well.
  if (aboutAnAssignment(w.kind)) out.assignment = AssignmentId(w.subject);
  switch (w.kind) {
    case WarningKind::RelationNotRecorded:
      out.path = PathId(w.subject);
      break;
    case WarningKind::SideNotAPath:
    case WarningKind::PathJoinsTokensApart:
      out.left = w.left;
      break;
    case WarningKind::PathLeavesOutTokens:
      out.tokens = w.count;
      break;
    case WarningKind::NestedComment:
    case WarningKind::DeclarationRunsOn:
      out.place = w.subject;
      out.end = w.count;
      break;
    case WarningKind::SecondDeclaration:
      out.place = w.subject;
      out.redefinition = w.left;
      // `count` is read as a kind code only when this is not a redefinition; otherwise firstKind
      // keeps its default.
      if (!w.left) out.firstKind = kindOf(static_cast<int>(w.count));
      break;
    case WarningKind::NamedBeforeDeclaration:
      out.place = w.subject;
      out.asBase = w.left;
      break;
    case WarningKind::BidiControl:
      // warningSpan() takes the length of the character from this: 0x61C is below 0x800 and covers
      // 2 bytes, 0x202E covers 3.
      out.codePoint = w.count;
      break;
    default:
      break;
  }
}

}  // namespace

Result::WarningAt Result::warning(WarningId i) const {
  needs("warning", kKeepWarnings, "kKeepWarnings");
  inRange("warning", "warning", i, warningCount());
  const Diagnostics& d = *s_->diagnostics;
  const Warning& w = d.warnings()[i];
  WarningAt out;
  out.kind = w.kind;
  out.at = w.offset;
  spellOut(w, out);
  out.a = d.warningText(w.a);
  out.b = d.warningText(w.b);
  return out;
}

// The first reader finds them under the lock; every later one sees the
// flag set and reads them as they are.
const std::vector<Result::Place>& Result::State::placesOf(const Result& r) const {
#if ALIASCLASSES_ONE_THREAD
  if (!placesFound) {
    places = findPlaces(r);
    placesFound = true;
  }
#else
  // The acquire pairs with the release below: a reader that sees the flag set also sees the
  // finished vector, which does not change afterwards.
  if (!placesFound.load(std::memory_order_acquire)) {
    const Hold hold(placesLock);
    // Another thread may have filled the table while this one waited for the lock. Relaxed is
    // enough here because the lock already orders the two.
    if (!placesFound.load(std::memory_order_relaxed)) {
      // findPlaces() must not call place(), placeCount() or placeAt(), which would come back here
      // with the lock held.
      places = findPlaces(r);
      // The flag is set last. If findPlaces() throws, it stays false and the next reader tries
      // again.
      placesFound.store(true, std::memory_order_release);
    }
  }
#endif
  return places;
}

std::uint32_t Result::placeCount() const {
  needs("placeCount", kKeepPlaces, "kKeepPlaces");
  return static_cast<std::uint32_t>(s_->placesOf(*this).size());
}

Result::Place Result::place(PlaceId i) const {
  needs("place", kKeepPlaces, "kKeepPlaces");
  const std::vector<Place>& places = s_->placesOf(*this);
  inRange("place", "place", i, places.size());
  return places[i];
}

PlaceId Result::placeAt(std::uint32_t offset) const {
  needs("placeAt", kKeepPlaces, "kKeepPlaces");
  inRange("placeAt", "offset", offset, std::uint64_t{input().size()} + 1);
  const std::vector<Place>& places = s_->placesOf(*this);
  // The places are in order of their start, so the only candidate is the one before the first that
  // starts after `offset`.
  const auto after = std::upper_bound(places.begin(), places.end(), offset,
                                      [](std::uint32_t o, const Place& p) { return o < p.start; });
  // The end counts as inside. With places from 4 to 7 and from 10 to 12, offset 7 gives the first,
  // 8 gives none, 10 gives the second, and 3 has no place before it. Where one place ends as the
  // next begins, the later one wins.
  if (after == places.begin() || offset > (after - 1)->end) return PlaceId::None();
  return PlaceId(static_cast<std::uint32_t>(after - 1 - places.begin()));
}

}  // namespace aliasclasses
