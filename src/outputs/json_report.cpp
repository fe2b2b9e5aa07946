// The JSON document.
#include "json_report.h"

#include <nlohmann/json.hpp>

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

Json paths(const Analysis& a, const Diagnostics& d) {
  Json list = Json::array();
  for (std::uint32_t e = 0; e < a.setB().size(); ++e) {
    Json p = {{"text", text(a.setB()[e])}};
    place(p, d.pathPosition(e));
    list.push_back(std::move(p));
  }
  return list;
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

Json structure(const Analysis& a, const StructDef& def, bool completed) {
  Json fields = Json::array();
  for (const VarRecord& f : def.fields) {
    Json field = {{"name", text(f.name)}, {"kind", kindText(f.kind)}};
    place(field, a.position(f.offset));
    fields.push_back(std::move(field));
  }
  Json s = {{"name", text(def.name)}, {"completed", completed}};
  place(s, a.position(def.offset));
  s["fields"] = std::move(fields);
  return s;
}

Json declarations(const Analysis& a) {
  const Declarations& decls = a.declarations();
  Json variables = Json::array(), structures = Json::array();
  for (const VarRecord& v : decls.vartable()) variables.push_back(variable(a, v));
  for (std::size_t i = 0; i < decls.sdef().size(); ++i)
    structures.push_back(structure(a, decls.sdef()[i], i < static_cast<std::size_t>(decls.isdef())));
  return {{"variables", std::move(variables)}, {"structures", std::move(structures)}};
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
  place(j, d.position(seen.at));
  j["left"] = side(seen.lhs, d.position(seen.left), r ? r->lhs : NONE);
  j["right"] = side(seen.rhs, d.position(seen.right), r ? r->rhs : NONE);
  j["recorded"] = seen.recorded;
  j["effect"] = effect(seen, r, join);
  j["join"] = index(join);
  j["unterminated"] = seen.unterminated;
  if (!seen.number.empty()) {
    Json number = {{"text", text(seen.number)}};
    place(number, d.position(seen.numberAt));
    j["number"] = std::move(number);
  } else {
    j["number"] = nullptr;
  }
  return j;
}

Json assignments(const Analysis& a, const Diagnostics& d) {
  Json list = Json::array();
  for (const SeenAssignment& seen : d.assignments()) list.push_back(assignment(a, d, seen));
  return list;
}

Json relations(const Analysis& a) {
  const PrefixRelations& prefix = a.classes().prefix;
  Json list = Json::array();
  for (std::uint32_t e = 0; e < a.setB().size(); ++e)
    for (const Relation& r : prefix.list(e))
      list.push_back({{"element", e}, {"label", text(prefix.labelText(r.label))}, {"target", index(r.target)}});
  return list;
}

Json classes(const ClassNumbers& numbers) {
  Json list = Json::array();
  for (std::uint32_t c = 0; c < numbers.count(); ++c)
    list.push_back({{"members", numbers.members(c)}, {"representative", numbers.representative(c)}});
  return list;
}

Json joins(const Diagnostics& d) {
  Json list = Json::array();
  std::uint32_t number = 0;
  for (const Join& j : d.provenance().joins()) {
    Json o = {{"number", ++number}, {"paths", {j.a, j.b}}, {"merge", {j.x, j.y}}};
    if (j.record != NONE) {
      o["cause"] = "assignment";
      o["assignment"] = d.seenIndexOfRecord(j.record);
    } else {
      o["cause"] = "carried";
      o["from"] = j.from;
      o["relations"] = {j.c, j.n};
    }
    list.push_back(std::move(o));
  }
  return list;
}

Json warnings(const Diagnostics& d) {
  Json list = Json::array();
  for (const Warning& w : d.warnings()) {
    Json o = {{"kind", kindName(w.kind)}};
    place(o, d.position(w.offset));
    o["message"] = text(w.message);
    list.push_back(std::move(o));
  }
  return list;
}

}  // namespace

void writeJson(const Analysis& analysis, const Diagnostics& diagnostics, std::string_view file, std::string& out) {
  Json doc;
  doc["file"] = text(file);
  doc["paths"] = paths(analysis, diagnostics);
  doc["declarations"] = declarations(analysis);
  doc["assignments"] = assignments(analysis, diagnostics);
  doc["relations"] = relations(analysis);
  doc["classes"] = classes(analysis.numbers());
  doc["joins"] = joins(diagnostics);
  doc["warnings"] = warnings(diagnostics);
  out += doc.dump(2);
  out += '\n';
}

}  // namespace aliasclasses
