// The page's data blocks: the paths, classes, relations, joins, their
// forest and the warnings, as the script reads them.
#include "outputs/page/data.h"

#include "outputs/page/shown_source.h"
#include "outputs/warning_text.h"

namespace aliasclasses::htmlpage {

namespace {

void classes(ScriptData& out, const Result& r) {
  out.key("classes");
  out.open('[');
  for (std::uint32_t c = 0; c < r.classCount(); ++c) {
    out.open('[');
    for (PathId m : r.members(c))
      out.number(m);
    out.close(']');
  }
  out.close(']');
  out.key("representatives");
  out.open('[');
  for (std::uint32_t c = 0; c < r.classCount(); ++c)
    out.number(r.representative(c));
  out.close(']');
}

// Relations as one flat array of triples: element, label number, target (-1 for none).
void relations(ScriptData& out, const PageData& page) {
  const Result& r = page.r;
  out.key("labels");
  out.open('[');
  for (std::uint32_t l = 0; l < page.labels; ++l)
    out.string(r.label(l));
  out.close(']');
  out.key("relations");
  out.open('[');
  for (std::uint32_t e = 0; e < r.pathCount(); ++e) {
    for (std::uint32_t k = r.firstRelation(e); k < r.firstRelation(e + 1); ++k) {
      const Result::Relation rel = r.relation(k);
      out.number(e);
      out.number(rel.labelNumber);
      out.index(rel.target);
    }
  }
  out.close(']');
}

// Joins as one flat array of seven numbers each: a, b, x, y, then -1, line
// and column for an assignment's join (a and b its sides), and from, c and
// n for a carried one.
void joins(ScriptData& out, const PageData& page) {
  out.key("joins");
  out.open('[');
  for (std::size_t i = 0; i < page.r.joinCount(); ++i) {
    const Result::Join j = page.r.join(i);
    for (std::uint32_t v : {j.a, j.b, j.x, j.y})
      out.number(v);
    if (j.record != kNone) {
      const Position at = page.r.position(page.r.recordAt(j.record));
      out.number(-1);
      out.number(at.line);
      out.number(at.column);
    } else {
      for (std::uint32_t v : {j.from.value(), j.c.value(), j.n.value()})
        out.number(v);
    }
  }
  out.close(']');
}

// The forest of joins as one array by path: the join that links it to its
// parent (whose other path the parent is), -1 for a root. The script finds
// a chain by climbing it.
void forest(ScriptData& out, const PageData& page) {
  out.key("parentJoin");
  out.open('[');
  for (std::uint32_t p = 0; p < page.r.pathCount(); ++p)
    out.index(page.r.joinToParent(p));
  out.close(']');
}

}  // namespace

std::uint64_t writeWarning(ScriptData& out, const PageData& page, std::size_t i) {
  const Result::WarningAt w = page.r.warning(i);
  const Position at = page.r.position(w.at);
  std::uint64_t bytes = 32 + warningKindName(w.kind).size();
  out.open('[');
  out.number(at.line);
  out.number(at.column);
  out.openString();
  sayWarningMessage(page.r, w, [&out, &bytes](std::string_view piece) {
    bytes += piece.size();
    out.stringPiece(piece);
  });
  out.closeString();
  out.string(warningKindName(w.kind));
  out.close(']');
  return bytes;
}

void writeViewData(const PageData& page, std::string_view file, TextOut& text, bool ownText) {
  ScriptData out(text);
  out.open('{');
  out.key("file");
  out.string(file);
  out.key("paths");
  out.open('[');
  for (std::uint32_t e = 0; e < page.r.pathCount(); ++e)
    out.string(page.r.path(e));
  out.close(']');
  if (ownText)
    writeLineCount(out, page);
  else
    writeSource(out, page);
  classes(out, page.r);
  out.close('}');
}

void writeRelationData(const PageData& page, TextOut& text) {
  ScriptData out(text);
  out.open('{');
  relations(out, page);
  out.close('}');
}

void writeJoinData(const PageData& page, TextOut& text) {
  ScriptData out(text);
  out.open('{');
  joins(out, page);
  forest(out, page);
  out.close('}');
}

}  // namespace aliasclasses::htmlpage
