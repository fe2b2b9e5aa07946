// The JSON document, written section by section and element by element as
// it is made. Each element is written key by key, its scalars at once, so
// that no value of the library is made for the millions of small ones.
#include "json_report.h"

#include "json_stream.h"
#include "text_escape.h"
#include "warning_text.h"

namespace aliasclasses {

namespace {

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

// Texts from the input may hold any bytes: those that do not form UTF-8 are
// shown as \xHH, written between the runs that do.
void validPieces(JsonStream& out, std::string_view s) {
  forEachValidUtf8Piece(s, [&out](std::string_view valid) { out.stringPiece(valid); });
}

void text(JsonStream& out, std::string_view key, std::string_view s) {
  out.key(key);
  out.openString();
  validPieces(out, s);
  out.closeString();
}

void number(JsonStream& out, std::string_view key, std::uint64_t n) {
  out.key(key);
  out.number(n);
}

void index(JsonStream& out, std::string_view key, std::uint32_t i) {
  out.key(key);
  if (i == NONE) {
    out.null();
  } else {
    out.number(i);
  }
}

void place(JsonStream& out, Position pos) {
  number(out, "line", pos.line);
  number(out, "column", pos.column);
}

void pair(JsonStream& out, std::string_view key, std::uint32_t a, std::uint32_t b) {
  out.key(key);
  out.openArray();
  out.number(a);
  out.number(b);
  out.close();
}

void paths(JsonStream& out, const Analysis& a, const Diagnostics& d) {
  out.openArray();
  for (std::uint32_t e = 0; e < a.setB().size(); ++e) {
    out.openObject();
    text(out, "text", a.setB()[e]);
    place(out, d.pathPosition(e));
    out.close();
  }
  out.close();
}

void variable(JsonStream& out, const Analysis& a, const VarRecord& v) {
  const Declarations& decls = a.declarations();
  out.openObject();
  text(out, "name", v.name);
  text(out, "kind", kindText(v.kind));
  if (v.kind == STRUCTVAR || v.kind == STRUCTPTR) {
    const bool stored =
        v.sdefIndex >= 0 && static_cast<std::size_t>(v.sdefIndex) < decls.sdef().size();
    index(out, "structure", stored ? static_cast<std::uint32_t>(v.sdefIndex) : NONE);
  }
  place(out, a.position(v.offset));
  out.close();
}

void field(JsonStream& out, const Analysis& a, const VarRecord& f) {
  out.openObject();
  text(out, "name", f.name);
  text(out, "kind", kindText(f.kind));
  place(out, a.position(f.offset));
  out.close();
}

// A structure's fields one by one: a definition may hold as many as the
// input has names.
void structure(JsonStream& out, const Analysis& a, const StructDef& def, bool completed) {
  out.openObject();
  text(out, "name", def.name);
  out.key("completed");
  out.boolean(completed);
  place(out, a.position(def.offset));
  out.key("fields");
  out.openArray();
  for (const VarRecord& f : def.fields)
    field(out, a, f);
  out.close();
  out.close();
}

void declarations(JsonStream& out, const Analysis& a) {
  const Declarations& decls = a.declarations();
  out.openObject();
  out.key("variables");
  out.openArray();
  for (const VarRecord& v : decls.vartable())
    variable(out, a, v);
  out.close();
  out.key("structures");
  out.openArray();
  for (std::size_t i = 0; i < decls.sdef().size(); ++i)
    structure(out, a, decls.sdef()[i], i < static_cast<std::size_t>(decls.isdef()));
  out.close();
  out.close();
}

void side(JsonStream& out, std::string_view key, std::string_view sideText, Position pos,
          std::uint32_t path) {
  out.key(key);
  out.openObject();
  text(out, "text", sideText);
  index(out, "path", path);
  place(out, pos);
  out.close();
}

// What became of an assignment: merged, already one class, a side that is
// no path, or dropped for a number.
std::string_view effect(const SeenAssignment& a, const AssignRecord* r, std::uint32_t join) {
  if (!a.recorded) return "dropped";
  if (r->lhs == NONE || r->rhs == NONE) return "side not a path";
  return join == NONE ? "one class already" : "merged";
}

void numberThatDrops(JsonStream& out, const Diagnostics& d, std::size_t at) {
  out.key("number");
  if (d.numberText(at).empty()) {
    out.null();
    return;
  }
  out.openObject();
  text(out, "text", d.numberText(at));
  place(out, d.position(d.numberAt(at)));
  out.close();
}

// `at` is the assignment's place in the recording, `record` its place in
// the table, when it is recorded.
void assignment(JsonStream& out, const Analysis& a, const Diagnostics& d, std::size_t at,
                std::size_t record) {
  const SeenAssignment& seen = d.assignments()[at];
  const AssignRecord* r = seen.recorded ? &a.statements().assignTable()[record] : nullptr;
  const std::uint32_t join = r ? d.provenance().joinOfRecord(record) : NONE;
  out.openObject();
  place(out, d.position(seen.at));
  side(out, "left", d.text(seen.lhs), d.position(d.leftAt(at)), r ? r->lhs : NONE);
  side(out, "right", d.text(seen.rhs), d.position(d.rightAt(at)), r ? r->rhs : NONE);
  out.key("recorded");
  out.boolean(seen.recorded);
  text(out, "effect", effect(seen, r, join));
  index(out, "join", join);
  out.key("unterminated");
  out.boolean(seen.unterminated);
  numberThatDrops(out, d, at);
  out.close();
}

void assignments(JsonStream& out, const Analysis& a, const Diagnostics& d) {
  out.openArray();
  // The recorded assignments are the records of the table, in order.
  std::size_t record = 0;
  for (std::size_t at = 0; at < d.assignments().size(); ++at) {
    assignment(out, a, d, at, record);
    if (d.assignments()[at].recorded) ++record;
  }
  out.close();
}

void relations(JsonStream& out, const Analysis& a) {
  const PrefixRelations& prefix = a.classes().prefix;
  out.openArray();
  for (std::uint32_t e = 0; e < a.setB().size(); ++e) {
    for (const Relation& r : prefix.list(e)) {
      out.openObject();
      number(out, "element", e);
      text(out, "label", prefix.labelText(r.label));
      index(out, "target", r.target);
      out.close();
    }
  }
  out.close();
}

// The members one by one: one class may hold every path.
void classes(JsonStream& out, const ClassNumbers& numbers) {
  out.openArray();
  for (std::uint32_t c = 0; c < numbers.count(); ++c) {
    out.openObject();
    out.key("members");
    out.openArray();
    for (std::uint32_t m = numbers.first(c); m != NONE; m = numbers.next(m))
      out.number(m);
    out.close();
    number(out, "representative", numbers.representative(c));
    out.close();
  }
  out.close();
}

// Numbered from 1, as the trace and the explanations number joins.
void join(JsonStream& out, const Diagnostics& d, const Join& j, std::uint32_t n) {
  out.openObject();
  number(out, "number", n);
  pair(out, "paths", d.provenance().a(j), d.provenance().b(j));
  pair(out, "merge", j.x, j.y);
  if (j.record != NONE) {
    text(out, "cause", "assignment");
    number(out, "assignment", d.seenIndexOfRecord(j.record));
  } else {
    text(out, "cause", "carried");
    number(out, "from", j.from);
    pair(out, "relations", j.c, j.n);
  }
  out.close();
}

void joins(JsonStream& out, const Diagnostics& d) {
  out.openArray();
  std::uint32_t n = 0;
  for (const Join& j : d.provenance().joins())
    join(out, d, j, ++n);
  out.close();
}

// The message made as it is written, its texts from the input made valid
// UTF-8 piece by piece.
void message(JsonStream& out, const Analysis& a, const Diagnostics& d, const Warning& w) {
  out.key("message");
  out.openString();
  sayWarningMessage(a, d, w, [&out](std::string_view piece) { validPieces(out, piece); });
  out.closeString();
}

void warnings(JsonStream& out, const Analysis& a, const Diagnostics& d) {
  out.openArray();
  for (const Warning& w : d.warnings()) {
    out.openObject();
    text(out, "kind", kindName(w.kind));
    place(out, d.position(w.offset));
    message(out, a, d, w);
    out.close();
  }
  out.close();
}

}  // namespace

void writeJson(const Analysis& analysis, const Diagnostics& diagnostics, std::string_view file,
               TextOut& out) {
  JsonStream doc(out);
  doc.openObject();
  text(doc, "file", file);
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
