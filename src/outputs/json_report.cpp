// The JSON document, written section by section and element by element as
// it is made; each element is a small value laid out where it stands.
#include "json_report.h"

#include <nlohmann/json.hpp>

#include "class_groups.h"
#include "json_stream.h"
#include "text_escape.h"

namespace aliasclasses {

namespace {

using Json = nlohmann::ordered_json;

Json text(std::string_view s) { return validUtf8(s); }

Json index(std::uint32_t i) { return i == NONE ? Json(nullptr) : Json(i); }

void place(Json& object, Position pos) {
  object["line"] = pos.line;
  object["column"] = pos.column;
}

std::string_view kindText(int kind) {
  switch (kind) {
    case SIMPLE:
      return "simple";
    case POINTER:
      return "pointer";
    case STRUCTVAR:
      return "structure";
    case STRUCTPTR:
      return "structure pointer";
  }
  return "unknown";
}

void place(JsonStream& out, Position pos) {
  out.field("line", pos.line);
  out.field("column", pos.column);
}

void paths(JsonStream& out, const Analysis& a, const Diagnostics& d) {
  out.openArray();
  for (std::uint32_t e = 0; e < a.setB().size(); ++e) {
    Json p = {{"text", text(a.setB()[e])}};
    place(p, d.pathPosition(e));
    out.value(p);
  }
  out.close();
}

Json variable(const Declarations& decls, const VarRecord& v) {
  Json j = {{"name", text(v.name)}, {"kind", kindText(v.kind)}};
  if (v.kind == STRUCTVAR || v.kind == STRUCTPTR) {
    const bool stored = v.sdefIndex >= 0 && static_cast<std::size_t>(v.sdefIndex) < decls.sdef().size();
    j["structure"] = stored ? Json(v.sdefIndex) : Json(nullptr);
  }
  place(j, v.pos);
  return j;
}

Json field(const VarRecord& f) {
  Json j = {{"name", text(f.name)}, {"kind", kindText(f.kind)}};
  place(j, f.pos);
  return j;
}

// A structure's fields one by one: a definition may hold as many as the
// input has names.
void structure(JsonStream& out, const StructDef& def, bool completed) {
  out.openObject();
  out.field("name", text(def.name));
  out.field("completed", completed);
  place(out, def.pos);
  out.key("fields");
  out.openArray();
  for (const VarRecord& f : def.fields) out.value(field(f));
  out.close();
  out.close();
}

void declarations(JsonStream& out, const Declarations& decls) {
  out.openObject();
  out.key("variables");
  out.openArray();
  for (const VarRecord& v : decls.vartable()) out.value(variable(decls, v));
  out.close();
  out.key("structures");
  out.openArray();
  for (std::size_t i = 0; i < decls.sdef().size(); ++i)
    structure(out, decls.sdef()[i], i < static_cast<std::size_t>(decls.isdef()));
  out.close();
  out.close();
}

Json side(std::string_view sideText, Position pos, std::uint32_t path) {
  Json s = {{"text", text(sideText)}, {"path", index(path)}};
  place(s, pos);
  return s;
}

// What became of an assignment: merged, already one class, a side that is
// no path, or dropped for a number.
std::string_view effect(const SeenAssignment& a, const AssignRecord* r, std::uint32_t join) {
  if (!a.recorded) return "dropped";
  if (r->lhs == NONE || r->rhs == NONE) return "side not a path";
  return join == NONE ? "one class already" : "merged";
}

Json assignment(const Analysis& a, const Diagnostics& d, const SeenAssignment& seen) {
  const AssignRecord* r = seen.recorded ? &a.statements().assignTable()[seen.record] : nullptr;
  const std::uint32_t join = r ? d.provenance().joinOfRecord(seen.record) : NONE;
  Json j = Json::object();
  place(j, seen.pos);
  j["left"] = side(seen.lhs, seen.leftPos, r ? r->lhs : NONE);
  j["right"] = side(seen.rhs, seen.rightPos, r ? r->rhs : NONE);
  j["recorded"] = seen.recorded;
  j["effect"] = effect(seen, r, join);
  j["join"] = index(join);
  j["unterminated"] = seen.unterminated;
  if (!seen.number.empty()) {
    Json number = {{"text", text(seen.number)}};
    place(number, seen.numberPos);
    j["number"] = std::move(number);
  } else {
    j["number"] = nullptr;
  }
  return j;
}

void assignments(JsonStream& out, const Analysis& a, const Diagnostics& d) {
  out.openArray();
  for (const SeenAssignment& seen : d.statements().seen()) out.value(assignment(a, d, seen));
  out.close();
}

void relations(JsonStream& out, const Analysis& a) {
  const PrefixRelations& prefix = a.classes().prefix;
  out.openArray();
  for (std::uint32_t e = 0; e < a.setB().size(); ++e)
    for (const Relation& r : prefix.list(e))
      out.value({{"element", e}, {"label", text(prefix.labelText(r.label))}, {"target", index(r.target)}});
  out.close();
}

// The members one by one: one class may hold every path.
void classes(JsonStream& out, const ClassGroups& groups, Analysis& a) {
  out.openArray();
  for (const std::vector<std::uint32_t>& members : groups.members) {
    out.openObject();
    out.key("members");
    out.openArray();
    for (std::uint32_t m : members) out.value(m);
    out.close();
    out.field("representative", a.classes().equiv.find(members.front()));
    out.close();
  }
  out.close();
}

Json join(const Diagnostics& d, const Join& j) {
  Json o = {{"paths", {j.a, j.b}}, {"merge", {j.x, j.y}}};
  if (j.record != NONE) {
    o["cause"] = "assignment";
    o["assignment"] = d.statements().seenIndexOfRecord(j.record);
  } else {
    o["cause"] = "carried";
    o["from"] = j.from;
    o["relations"] = {j.c, j.n};
  }
  return o;
}

void joins(JsonStream& out, const Diagnostics& d) {
  out.openArray();
  for (const Join& j : d.provenance().joins()) out.value(join(d, j));
  out.close();
}

Json warning(const Warning& w) {
  Json o = {{"kind", kindName(w.kind)}};
  place(o, w.pos);
  o["message"] = text(w.message);
  return o;
}

void warnings(JsonStream& out, const Diagnostics& d) {
  out.openArray();
  for (const Warning& w : d.warnings()) out.value(warning(w));
  out.close();
}

}  // namespace

void writeJson(Analysis& analysis, const Diagnostics& diagnostics, std::string_view file, TextOut& out) {
  const ClassGroups groups = groupClasses(analysis.classes().equiv, analysis.setB().size());
  JsonStream doc(out);
  doc.openObject();
  doc.field("file", text(file));
  doc.key("paths");
  paths(doc, analysis, diagnostics);
  doc.key("declarations");
  declarations(doc, analysis.declarations());
  doc.key("assignments");
  assignments(doc, analysis, diagnostics);
  doc.key("relations");
  relations(doc, analysis);
  doc.key("classes");
  classes(doc, groups, analysis);
  doc.key("joins");
  joins(doc, diagnostics);
  doc.key("warnings");
  warnings(doc, diagnostics);
  doc.close();
  out.put("\n");
}

}  // namespace aliasclasses
