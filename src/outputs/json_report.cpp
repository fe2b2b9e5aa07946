// The JSON document, written section by section and element by element as
// it is made. Each element is written key by key, its scalars at once, so
// that no value of the library is made for the millions of small ones.
#include "outputs/json_report.h"

#include "outputs/json_stream.h"
#include "text/text_escape.h"
#include "outputs/warning_text.h"

namespace aliasclasses {

namespace {

// These words are values in the document, so changing one changes what a reader of the JSON has to
// match. The switch has no default; the return after it covers a value that is none of the
// enumerators.
std::string_view kindText(Result::VariableKind kind) {
  switch (kind) {
    case Result::VariableKind::Simple:
      return "simple";
    case Result::VariableKind::Pointer:
      return "pointer";
    case Result::VariableKind::Structure:
      return "structure";
    case Result::VariableKind::StructurePointer:
      return "structure pointer";
  }
  return "unknown";
}

// Texts from the input may hold any bytes: those that do not form UTF-8 are
// shown as \xHH, written between the runs that do.
void validPieces(JsonStream& out, std::string_view s) {
  // The string must already be open: this only adds a piece for each valid run and leaves the
  // closing to the caller, so several calls can build one string, as message() does.
  forEachValidUtf8Piece(s, [&out](std::string_view valid) { out.stringPiece(valid); });
}

// An empty text still gives its key, with an empty string as the value, for the string is opened
// and closed whatever lies between.
void text(JsonStream& out, const JsonKey& key, std::string_view s) {
  out.key(key);
  out.openString();
  validPieces(out, s);
  out.closeString();
}

void number(JsonStream& out, const JsonKey& key, std::uint64_t n) {
  out.key(key);
  out.number(n);
}

// kNone becomes null, so that a reader cannot take the sentinel for a number to look up. number()
// and pair() make no such test.
void index(JsonStream& out, const JsonKey& key, std::uint32_t i) {
  out.key(key);
  if (i == kNone) {
    out.null();
  } else {
    out.number(i);
  }
}

// Adds its two keys to the object the caller has open and opens none itself, so a second call in
// one object would repeat them.
void place(JsonStream& out, Position pos) {
  number(out, "line", pos.line);
  number(out, "column", pos.column);
}

void pair(JsonStream& out, const JsonKey& key, std::uint32_t a, std::uint32_t b) {
  out.key(key);
  out.openArray();
  out.number(a);
  out.number(b);
  out.close();
}

// The entries carry no number: a path's position in this array, from 0, is the number that
// "element", "target" and "members" use for it. Skipping or sorting entries here would make those
// point at other paths.
void paths(JsonStream& out, const Result& r) {
  out.openArray();
  for (std::uint32_t e = 0; e < r.pathCount(); ++e) {
    out.openObject();
    text(out, "text", r.path(e));
    place(out, r.position(r.pathAt(e)));
    out.close();
  }
  out.close();
}

void variable(JsonStream& out, const Result& r, const Result::Variable& v) {
  out.openObject();
  text(out, "name", v.name);
  text(out, "kind", kindText(v.kind));
  // For a simple variable or a pointer the key is absent; for the two structure kinds it is there,
  // as null when the structure is kNone.
  if (v.kind == Result::VariableKind::Structure || v.kind == Result::VariableKind::StructurePointer)
    index(out, "structure", v.structure);
  place(out, r.position(v.at));
  out.close();
}

// A structure's fields one by one: a definition may hold as many as the
// input has names.
void structure(JsonStream& out, const Result& r, std::size_t s) {
  const Result::Structure def = r.structure(s);
  out.openObject();
  text(out, "name", def.name);
  out.key("completed");
  out.boolean(def.completed);
  place(out, r.position(def.at));
  out.key("fields");
  out.openArray();
  for (std::uint32_t f = 0; f < def.fields; ++f)
    variable(out, r, r.field(s, f));
  out.close();
  out.close();
}

void declarations(JsonStream& out, const Result& r) {
  out.openObject();
  out.key("variables");
  out.openArray();
  for (std::size_t v = 0; v < r.variableCount(); ++v)
    variable(out, r, r.variable(v));
  out.close();
  out.key("structures");
  out.openArray();
  for (std::size_t s = 0; s < r.structureCount(); ++s)
    structure(out, r, s);
  out.close();
  out.close();
}

// The text and the place are written even when "path" is null, so a side that names no path still
// shows what it says and where.
void side(JsonStream& out, const Result& r, const JsonKey& key, const Result::Side& s) {
  out.key(key);
  out.openObject();
  text(out, "text", s.text);
  index(out, "path", s.path);
  place(out, r.position(s.at));
  out.close();
}

std::string_view effectText(Result::Effect effect) {
  switch (effect) {
    case Result::Effect::Merged:
      return "merged";
    case Result::Effect::OneClassAlready:
      return "one class already";
    case Result::Effect::SideNotAPath:
      return "side not a path";
    case Result::Effect::Dropped:
      return "dropped";
  }
  return "unknown";
}

// The key comes before the test because it is written for every assignment: null when the number's
// text is empty, otherwise an object with text and place.
void numberThatDrops(JsonStream& out, const Result& r, const Result::Assignment& a) {
  out.key("number");
  if (a.number.empty()) {
    out.null();
    return;
  }
  out.openObject();
  text(out, "text", a.number);
  place(out, r.position(a.numberAt));
  out.close();
}

void assignment(JsonStream& out, const Result& r, const Result::Assignment& a) {
  out.openObject();
  place(out, r.position(a.at));
  side(out, r, "left", a.left);
  side(out, r, "right", a.right);
  out.key("recorded");
  out.boolean(a.recorded);
  text(out, "effect", effectText(a.effect));
  index(out, "join", a.join);
  out.key("unterminated");
  out.boolean(a.unterminated);
  numberThatDrops(out, r, a);
  out.close();
}

void assignments(JsonStream& out, const Result& r) {
  out.openArray();
  // Declared outside the loop, so that the same cursor is handed on from one assignment to the
  // next, in rising order.
  Result::Cursor cursor;
  for (std::uint32_t i = 0; i < r.assignmentCount(); ++i)
    assignment(out, r, r.assignment(i, cursor));
  out.close();
}

void relations(JsonStream& out, const Result& r) {
  out.openArray();
  for (std::uint32_t e = 0; e < r.pathCount(); ++e) {
    // The relations of e run from firstRelation(e) up to, but not including, firstRelation(e + 1).
    // With starts 0, 2, 2, path 0 has relations 0 and 1 and path 1 has none. A relation without a
    // target is kept, its target null.
    for (std::uint32_t k = r.firstRelation(e); k < r.firstRelation(e + 1); ++k) {
      const Result::Relation rel = r.relation(k);
      out.openObject();
      number(out, "element", e);
      text(out, "label", rel.label);
      index(out, "target", rel.target);
      out.close();
    }
  }
  out.close();
}

// The members one by one: one class may hold every path.
void classes(JsonStream& out, const Result& r) {
  out.openArray();
  for (std::uint32_t c = 0; c < r.classCount(); ++c) {
    out.openObject();
    out.key("members");
    out.openArray();
    for (PathId m : r.members(c))
      out.number(m);
    out.close();
    number(out, "representative", r.representative(c));
    out.close();
  }
  out.close();
}

// Numbered from 1, as the trace and the explanations number joins.
void join(JsonStream& out, const Result::Join& j, std::uint32_t n) {
  out.openObject();
  number(out, "number", n);
  pair(out, "paths", j.a, j.b);
  pair(out, "merge", j.x, j.y);
  // The record decides the cause, and with it the keys: an assignment's join has "assignment", a
  // carried one has "from" and "relations", the numbers of the two relations it was carried along.
  // A reader must look at "cause" first.
  if (j.record != kNone) {
    text(out, "cause", "assignment");
    number(out, "assignment", j.assignment);
  } else {
    text(out, "cause", "carried");
    number(out, "from", j.from);
    pair(out, "relations", j.c, j.n);
  }
  out.close();
}

void joins(JsonStream& out, const Result& r) {
  out.openArray();
  for (std::size_t i = 0; i < r.joinCount(); ++i)
    join(out, r.join(i), static_cast<std::uint32_t>(i + 1));
  out.close();
}

// The message made as it is written, its texts from the input made valid
// UTF-8 piece by piece.
void message(JsonStream& out, const Result& r, const Result::WarningAt& w) {
  out.key("message");
  out.openString();
  // The message arrives in pieces, each checked for UTF-8 on its own, and all of them land in the
  // one string opened above.
  sayWarningMessage(r, w, [&out](std::string_view piece) { validPieces(out, piece); });
  out.closeString();
}

void warnings(JsonStream& out, const Result& r) {
  out.openArray();
  for (std::size_t i = 0; i < r.warningCount(); ++i) {
    const Result::WarningAt w = r.warning(i);
    out.openObject();
    text(out, "kind", warningKindName(w.kind));
    place(out, r.position(w.at));
    message(out, r, w);
    out.close();
  }
  out.close();
}

}  // namespace

// Each key must be followed by exactly one value, so every section function opens and closes its
// own array or object. The last newline goes straight to `out`, after the outermost object is
// closed, as it is no part of the JSON value.
void writeJson(const Result& result, std::string_view file, TextOut& out) {
  JsonStream doc(out);
  doc.openObject();
  text(doc, "file", file);
  doc.key("paths");
  paths(doc, result);
  doc.key("declarations");
  declarations(doc, result);
  doc.key("assignments");
  assignments(doc, result);
  doc.key("relations");
  relations(doc, result);
  doc.key("classes");
  classes(doc, result);
  doc.key("joins");
  joins(doc, result);
  doc.key("warnings");
  warnings(doc, result);
  doc.close();
  out.put("\n");
}

}  // namespace aliasclasses
