// The JSON document, written section by section and element by element as
// it is made; each element is a small value laid out where it stands.
#include "json_report.h"

#include <nlohmann/json.hpp>

#include "json_stream.h"
#include "warning_text.h"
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

Json variable(const Analysis& a, const VarRecord& v) {
  const Declarations& decls = a.declarations();
  Json j = {{"name", text(v.name)}, {"kind", kindText(v.kind)}};
  if (v.kind == STRUCTVAR || v.kind == STRUCTPTR) {
    const bool stored = v.sdefIndex >= 0 && static_cast<std::size_t>(v.sdefIndex) < decls.sdef().size();
    j["structure"] = stored ? Json(v.sdefIndex) : Json(nullptr);
  }
  place(j, a.position(v.offset));
  return j;
}

Json field(const Analysis& a, const VarRecord& f) {
  Json j = {{"name", text(f.name)}, {"kind", kindText(f.kind)}};
  place(j, a.position(f.offset));
  return j;
}

// A structure's fields one by one: a definition may hold as many as the
// input has names.
void structure(JsonStream& out, const Analysis& a, const StructDef& def, bool completed) {
  out.openObject();
  out.field("name", text(def.name));
  out.field("completed", completed);
  place(out, a.position(def.offset));
  out.key("fields");
  out.openArray();
  for (const VarRecord& f : def.fields) out.value(field(a, f));
  out.close();
  out.close();
}

void declarations(JsonStream& out, const Analysis& a) {
  const Declarations& decls = a.declarations();
  out.openObject();
  out.key("variables");
  out.openArray();
  for (const VarRecord& v : decls.vartable()) out.value(variable(a, v));
  out.close();
  out.key("structures");
  out.openArray();
  for (std::size_t i = 0; i < decls.sdef().size(); ++i)
    structure(out, a, decls.sdef()[i], i < static_cast<std::size_t>(decls.isdef()));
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

// `record` is the assignment's place in the table, when it is recorded.
Json assignment(const Analysis& a, const Diagnostics& d, const SeenAssignment& seen, std::size_t record) {
  const AssignRecord* r = seen.recorded ? &a.statements().assignTable()[record] : nullptr;
  const std::uint32_t join = r ? d.provenance().joinOfRecord(record) : NONE;
  Json j = Json::object();
  place(j, d.position(seen.at));
  j["left"] = side(d.text(seen.lhs), d.position(seen.left), r ? r->lhs : NONE);
  j["right"] = side(d.text(seen.rhs), d.position(seen.right), r ? r->rhs : NONE);
  j["recorded"] = seen.recorded;
  j["effect"] = effect(seen, r, join);
  j["join"] = index(join);
  j["unterminated"] = seen.unterminated;
  if (seen.numberSize > 0) {
    Json number = {{"text", text(d.numberText(seen))}};
    place(number, d.position(seen.numberAt));
    j["number"] = std::move(number);
  } else {
    j["number"] = nullptr;
  }
  return j;
}

void assignments(JsonStream& out, const Analysis& a, const Diagnostics& d) {
  out.openArray();
  // The recorded assignments are the records of the table, in order.
  std::size_t record = 0;
  for (const SeenAssignment& seen : d.assignments()) {
    out.value(assignment(a, d, seen, record));
    if (seen.recorded) ++record;
  }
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
void classes(JsonStream& out, const ClassNumbers& numbers) {
  out.openArray();
  for (std::uint32_t c = 0; c < numbers.count(); ++c) {
    out.openObject();
    out.key("members");
    out.openArray();
    for (std::uint32_t m = numbers.first(c); m != NONE; m = numbers.next(m)) out.value(m);
    out.close();
    out.field("representative", numbers.representative(c));
    out.close();
  }
  out.close();
}

// Numbered from 1, as the trace and the explanations number joins.
Json join(const Diagnostics& d, const Join& j, std::uint32_t number) {
  Json o = {{"number", number}, {"paths", {j.a, j.b}}, {"merge", {j.x, j.y}}};
  if (j.record != NONE) {
    o["cause"] = "assignment";
    o["assignment"] = d.seenIndexOfRecord(j.record);
  } else {
    o["cause"] = "carried";
    o["from"] = j.from;
    o["relations"] = {j.c, j.n};
  }
  return o;
}

void joins(JsonStream& out, const Diagnostics& d) {
  out.openArray();
  std::uint32_t number = 0;
  for (const Join& j : d.provenance().joins()) out.value(join(d, j, ++number));
  out.close();
}

Json warning(const Analysis& a, const Diagnostics& d, const Warning& w) {
  Json o = {{"kind", kindName(w.kind)}};
  place(o, d.position(w.offset));
  o["message"] = text(warningMessage(a, d, w));
  return o;
}

void warnings(JsonStream& out, const Analysis& a, const Diagnostics& d) {
  out.openArray();
  for (const Warning& w : d.warnings()) out.value(warning(a, d, w));
  out.close();
}

}  // namespace

void writeJson(const Analysis& analysis, const Diagnostics& diagnostics, std::string_view file, TextOut& out) {
  JsonStream doc(out);
  doc.openObject();
  doc.field("file", text(file));
  doc.key("paths");
  paths(doc, analysis, diagnostics);
  doc.key("declarations");
  declarations(doc, analysis);
  doc.key("assignments");
  assignments(doc, analysis, diagnostics);
  doc.key("relations");
  relations(doc, analysis);
  doc.key("classes");
  classes(doc, analysis.numbers());
  doc.key("joins");
  joins(doc, diagnostics);
  doc.key("warnings");
  warnings(doc, analysis, diagnostics);
  doc.close();
  out.put("\n");
}

}  // namespace aliasclasses
