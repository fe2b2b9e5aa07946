// The accessors of a Result: each reads the table of the stage that made
// what it asks for.
#include <cassert>

#include "analysis/result_state.h"

namespace aliasclasses {

namespace {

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

}  // namespace

Result::Result(std::unique_ptr<State> state) : s_(std::move(state)) {}
Result::Result(Result&&) noexcept = default;
Result& Result::operator=(Result&&) noexcept = default;
Result::~Result() = default;

std::string_view Result::input() const { return s_->analysis.input(); }
Position Result::position(std::uint32_t offset) const { return s_->analysis.position(offset); }

std::uint32_t Result::pathCount() const { return s_->analysis.setB().size(); }
std::string_view Result::path(std::uint32_t element) const { return s_->analysis.setB()[element]; }

std::uint32_t Result::pathAt(std::uint32_t element) const {
  if (s_->diagnostics) return s_->diagnostics->pathOffset(element);
  return s_->analysis.setB().sourceOffset(element);
}

std::uint32_t Result::find(std::string_view text) const { return s_->analysis.setB().find(text); }
std::uint32_t Result::looked(std::size_t i) const { return s_->looked[i]; }

std::uint32_t Result::classCount() const { return s_->analysis.numbers().count(); }
std::uint32_t Result::classOf(std::uint32_t element) const {
  return s_->analysis.numbers().classOf(element);
}
std::uint32_t Result::classSize(std::uint32_t c) const { return s_->analysis.numbers().size(c); }
std::uint32_t Result::representative(std::uint32_t c) const {
  return s_->analysis.numbers().representative(c);
}
std::uint32_t Result::firstMember(std::uint32_t c) const { return s_->analysis.numbers().first(c); }
std::uint32_t Result::nextMember(std::uint32_t element) const {
  return s_->analysis.numbers().next(element);
}
std::vector<std::uint32_t> Result::members(std::uint32_t c) const {
  return s_->analysis.numbers().members(c);
}

std::uint32_t Result::relationCount() const { return firstRelation(pathCount()); }
std::uint32_t Result::firstRelation(std::uint32_t element) const {
  assert(s_->keeps(kKeepRelations));
  return s_->analysis.classes().prefix.begin(element);
}
Result::Relation Result::relation(std::uint32_t r) const {
  const PrefixRelations& prefix = s_->analysis.classes().prefix;
  const aliasclasses::Relation& rel = prefix[r];
  return {prefix.labelText(rel.label), rel.label, rel.target};
}
std::uint32_t Result::relationOwner(std::uint32_t r) const {
  return s_->analysis.classes().prefix.owner(r);
}
std::uint32_t Result::labelCount() const { return s_->analysis.classes().prefix.labelCount(); }
std::string_view Result::label(std::uint32_t number) const {
  return s_->analysis.classes().prefix.labelText(number);
}

std::size_t Result::recordCount() const { return s_->analysis.statements().assignTable().size(); }
std::uint32_t Result::recordPath(std::size_t record, bool right) const {
  const AssignRecord& r = s_->analysis.statements().assignTable()[record];
  return right ? r.rhs : r.lhs;
}
std::uint32_t Result::recordAt(std::size_t record) const {
  assert(s_->keeps(kKeepRecordLines | kKeepAssignments));
  return s_->diagnostics->recordAt(record);
}
std::string_view Result::recordText(std::size_t record, bool right) const {
  return s_->diagnostics->sideText(record, right);
}

std::size_t Result::assignmentCount() const {
  return s_->diagnostics ? s_->diagnostics->assignments().size() : 0;
}

// The record of the recorded assignment i: the one before it, when that
// was asked for last; else found by a search of the records, which are in
// the order of the assignments.
std::uint32_t Result::recordOf(std::size_t i) const {
  const Diagnostics& d = *s_->diagnostics;
  if (s_->lastAssignment != SIZE_MAX && s_->lastAssignment + 1 == i) {
    const bool before = d.assignments()[s_->lastAssignment].recorded;
    s_->lastRecord += before ? 1 : 0;
  } else if (s_->lastAssignment != i) {
    std::size_t low = 0, high = recordCount();
    while (low < high) {
      const std::size_t mid = low + (high - low) / 2;
      if (d.seenIndexOfRecord(mid) < i) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    s_->lastRecord = static_cast<std::uint32_t>(low);
  }
  s_->lastAssignment = i;
  return s_->lastRecord;
}

Result::Assignment Result::assignment(std::size_t i) const {
  assert(s_->keeps(kKeepAssignments));
  const Diagnostics& d = *s_->diagnostics;
  const SeenAssignment& seen = d.assignments()[i];
  Assignment a;
  a.at = seen.at;
  a.left = {d.text(seen.lhs), kNone, d.leftAt(i)};
  a.right = {d.text(seen.rhs), kNone, d.rightAt(i)};
  a.recorded = seen.recorded;
  a.unterminated = seen.unterminated;
  a.number = d.numberText(i);
  if (!a.number.empty()) a.numberAt = d.numberAt(i);
  if (!seen.recorded) return a;
  a.record = recordOf(i);
  a.left.path = recordPath(a.record, false);
  a.right.path = recordPath(a.record, true);
  if (s_->keeps(kKeepJoins)) a.join = d.provenance().joinOfRecord(a.record);
  if (a.left.path == kNone || a.right.path == kNone) {
    a.effect = Effect::SideNotAPath;
  } else {
    a.effect = a.join == kNone ? Effect::OneClassAlready : Effect::Merged;
  }
  return a;
}

std::string_view Result::assignmentText(std::size_t i, bool right) const {
  const Diagnostics& d = *s_->diagnostics;
  const SeenAssignment& seen = d.assignments()[i];
  return d.text(right ? seen.rhs : seen.lhs);
}

std::string_view Result::assignmentNumber(std::size_t i) const {
  return s_->diagnostics->numberText(i);
}

std::size_t Result::variableCount() const { return s_->analysis.declarations().vartable().size(); }

Result::Variable Result::variable(std::size_t i) const {
  assert(s_->keeps(kKeepDeclarations));
  const Declarations& decls = s_->analysis.declarations();
  const VarRecord v = decls.vartable()[i];
  Variable out{v.name, kindOf(v.kind), kNone, v.offset};
  if (v.kind == STRUCTVAR || v.kind == STRUCTPTR) {
    const bool stored =
        v.sdefIndex >= 0 && static_cast<std::size_t>(v.sdefIndex) < decls.sdef().size();
    if (stored) out.structure = static_cast<std::uint32_t>(v.sdefIndex);
  }
  return out;
}

std::size_t Result::structureCount() const { return s_->analysis.declarations().sdef().size(); }

Result::Structure Result::structure(std::size_t i) const {
  const Declarations& decls = s_->analysis.declarations();
  const StructDef def = decls.sdef()[i];
  return {def.name, i < static_cast<std::size_t>(decls.isdef()), def.offset,
          static_cast<std::uint32_t>(def.fields.size())};
}

Result::Variable Result::field(std::size_t structure, std::size_t i) const {
  const VarRecord f = s_->analysis.declarations().sdef()[structure].fields[i];
  return {f.name, kindOf(f.kind), kNone, f.offset};
}

std::size_t Result::joinCount() const {
  return s_->diagnostics ? s_->diagnostics->provenance().joins().size() : 0;
}

Result::Join Result::join(std::size_t i) const {
  assert(s_->keeps(kKeepJoins));
  const Diagnostics& d = *s_->diagnostics;
  const Provenance& p = d.provenance();
  const aliasclasses::Join& j = p.joins()[i];
  Join out{p.a(j), p.b(j), j.x, j.y, j.record, kNone, j.from, j.c, j.n, j.depth};
  if (j.record != kNone && s_->keeps(kKeepAssignments))
    out.assignment = static_cast<std::uint32_t>(d.seenIndexOfRecord(j.record));
  return out;
}

std::uint32_t Result::classSizeSoFar(std::uint32_t rep) const {
  assert(s_->keeps(kKeepJoins));
  return s_->diagnostics->provenance().classSize(rep);
}

std::uint32_t Result::joinOfPair(std::uint32_t c) const {
  return s_->diagnostics->provenance().joinOfPair(c);
}

namespace {

Result::Why whyOf(const Provenance& p, std::vector<ChainStep> chain) {
  Result::Why why;
  why.earlier = p.sources(chain);
  why.steps = std::move(chain);
  return why;
}

}  // namespace

Result::Why Result::why(std::uint32_t a, std::uint32_t b) const {
  assert(s_->keeps(kKeepChains));
  const Provenance& p = s_->diagnostics->provenance();
  return whyOf(p, p.chain(a, b));
}

Result::Why Result::why(std::uint32_t a) const {
  assert(s_->keeps(kKeepChains));
  const Provenance& p = s_->diagnostics->provenance();
  // The class's member list is gone before the steps are ordered.
  std::vector<ChainStep> tree = p.tree(a, members(classOf(a)));
  return whyOf(p, std::move(tree));
}

std::uint32_t Result::parentInForest(std::uint32_t element) const {
  assert(s_->keeps(kKeepChains));
  return s_->diagnostics->provenance().parent(element);
}

std::uint32_t Result::joinToParent(std::uint32_t element) const {
  assert(s_->keeps(kKeepChains));
  return s_->diagnostics->provenance().joinToParent(element);
}

std::size_t Result::warningCount() const {
  return s_->diagnostics ? s_->diagnostics->warnings().size() : 0;
}

Result::WarningAt Result::warning(std::size_t i) const {
  assert(s_->keeps(kKeepWarnings));
  const Diagnostics& d = *s_->diagnostics;
  const Warning& w = d.warnings()[i];
  WarningAt out;
  out.kind = w.kind;
  out.at = w.offset;
  out.assignment = out.path = out.place = w.subject;
  // A second declaration counts the kind of the first, as a kind of the result.
  const bool declared = w.kind == Warning::SecondDeclaration && !w.left;
  out.count = declared ? static_cast<std::uint32_t>(kindOf(static_cast<int>(w.count))) : w.count;
  out.left = w.left;
  out.a = d.warningText(w.a);
  out.b = d.warningText(w.b);
  return out;
}

}  // namespace aliasclasses
