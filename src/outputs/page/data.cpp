// The page's data blocks: the paths, classes, relations, joins, their
// forest and the warnings, as the script reads them.
#include "outputs/page/data.h"

#include "outputs/explain.h"
#include "outputs/page/shown_source.h"
#include "outputs/warning_text.h"
#include "outputs/wording.h"

namespace aliasclasses::htmlpage {

namespace {

// The representatives as a string of numbers (NumberString), each the
// difference from the one before (the first from 0).
void classes(ScriptData& out, const Result& r) {
  out.key("classes");
  out.openArray();
  for (std::uint32_t c = 0; c < r.classCount(); ++c) {
    out.openArray();
    for (PathId m : r.members(c))
      out.number(m);
    out.close();
  }
  out.close();
  out.key("representatives");
  NumberString numbers(out);
  std::int64_t last = 0;
  for (std::uint32_t c = 0; c < r.classCount(); ++c) {
    const std::int64_t p = r.representative(c);
    numbers.put({p - last});
    last = p;
  }
  numbers.close();
}

// The relations in element order, three numbers each (NumberString): the
// element's difference from the one before, the label number, and the
// target's difference from the element; a relation with no target has the
// first as -1 - difference and the last as 0.
void relations(ScriptData& out, const PageData& page) {
  const Result& r = page.r;
  out.key("labels");
  out.openArray();
  for (std::uint32_t l = 0; l < page.labels; ++l)
    out.string(r.label(l));
  out.close();
  out.key("relations");
  NumberString numbers(out);
  std::int64_t last = 0;
  for (std::uint32_t e = 0; e < r.pathCount(); ++e) {
    for (std::uint32_t k = r.firstRelation(e); k < r.firstRelation(e + 1); ++k) {
      const Result::Relation rel = r.relation(k);
      const std::int64_t gap = e - last;
      if (rel.target == kNone)
        numbers.put({-1 - gap, rel.labelNumber.value(), 0});
      else
        numbers.put({gap, rel.labelNumber.value(), std::int64_t{rel.target} - e});
      last = e;
    }
  }
  numbers.close();
}

// The joins in join order, eight numbers each (NumberString): a and b,
// each the difference from the join before's; x less a and y less b; then
// for an assignment's join 0, its line's difference from the assignment
// join before's, and its column; for a join carried from the join `from`,
// the distance back to it (at least 1), and c and n, each the difference
// from the carried join before's; and last which of a and b hangs by it
// from the other in the forest of joins, 0 for a and 1 for b. Each join
// made two classes one, so each is the link to its parent of exactly one
// of its paths, and the last numbers are the whole forest.
void joins(ScriptData& out, const PageData& page) {
  const Result& r = page.r;
  out.key("joins");
  NumberString numbers(out);
  std::int64_t a = 0, b = 0, line = 0, c = 0, n = 0;
  for (std::uint32_t i = 0; i < r.joinCount(); ++i) {
    const Result::Join j = r.join(i);
    const std::int64_t ja = j.a, jb = j.b, x = j.x, y = j.y;
    const std::int64_t child = r.joinToParent(j.a) == JoinId(i) ? 0 : 1;
    if (j.record != kNone) {
      const Position at = r.position(r.recordAt(j.record));
      numbers.put({ja - a, jb - b, x - ja, y - jb, 0, std::int64_t{at.line} - line, at.column, child});
      line = at.line;
    } else {
      const std::int64_t jc = j.c.value(), jn = j.n.value();
      numbers.put({ja - a, jb - b, x - ja, y - jb, std::int64_t{i} - j.from.value(), jc - c, jn - n, child});
      c = jc;
      n = jn;
    }
    a = ja;
    b = jb;
  }
  numbers.close();
}

// The words the script puts a class and an explanation together from, by
// name, and the sizes at which an explanation shortens a class.
void wording(ScriptData& out) {
  out.key("wording");
  out.openObject();
  for (const Phrase& phrase : kPhrases) {
    out.key(phrase.name);
    out.string(phrase.pattern);
  }
  out.key("classListed");
  out.number(kClassListed);
  out.key("classShown");
  out.number(kClassShown);
  out.close();
}

// Past the warnings the list shows: what the list says of them, what the
// margin says on a line that holds any, and those lines, in a string as
// numbers each followed by a comma, each the gap from the line before
// (the first from 0). Nothing when the list shows them all.
void leftOut(ScriptData& out, const Result& r) {
  const std::size_t count = r.warningCount();
  if (count <= kListedWarnings) return;
  out.key("warningsLeftOut");
  out.string(warningsLeftOut(count - kListedWarnings, kListedWarnings));
  out.key("leftOutHere");
  out.string(kWarningsHereLeftOut);
  out.key("leftOutLines");
  NumberString numbers(out);
  std::uint32_t last = 0;
  for (std::size_t i = kListedWarnings; i < count; ++i) {
    const std::uint32_t line = r.position(r.warning(i).at).line;
    if (line == last) continue;
    numbers.put({std::int64_t{line} - last});
    last = line;
  }
  numbers.close();
}

}  // namespace

std::uint64_t writeWarning(ScriptData& out, const PageData& page, std::size_t i) {
  const Result::WarningAt w = page.r.warning(i);
  const Position at = page.r.position(w.at);
  std::uint64_t bytes = 32 + warningKindName(w.kind).size();
  out.openArray();
  out.number(at.line);
  out.number(at.column);
  out.openString();
  sayWarningMessage(page.r, w, [&out, &bytes](std::string_view piece) {
    bytes += piece.size();
    out.stringPiece(piece);
  });
  out.closeString();
  out.string(warningKindName(w.kind));
  out.close();
  return bytes;
}

void writeViewData(const PageData& page, std::string_view file, TextOut& text, bool ownText) {
  ScriptData out(text, kScriptStyle);
  out.openObject();
  out.key("file");
  out.string(file);
  out.key("paths");
  out.openArray();
  for (std::uint32_t e = 0; e < page.r.pathCount(); ++e)
    out.string(page.r.path(e));
  out.close();
  if (ownText)
    writeLineCount(out, page);
  else
    writeSource(out, page);
  classes(out, page.r);
  leftOut(out, page.r);
  wording(out);
  out.close();
}

void writeRelationData(const PageData& page, TextOut& text) {
  ScriptData out(text, kScriptStyle);
  out.openObject();
  relations(out, page);
  out.close();
}

void writeJoinData(const PageData& page, TextOut& text) {
  ScriptData out(text, kScriptStyle);
  out.openObject();
  joins(out, page);
  out.close();
}

}  // namespace aliasclasses::htmlpage
