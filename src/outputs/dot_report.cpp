// The Graphviz picture.
#include "outputs/dot_report.h"

#include <tuple>

#include "text/hash_tables.h"
#include "text/text_escape.h"
#include "outputs/wording.h"

namespace aliasclasses {

namespace {

std::string nodeName(std::uint32_t group) { return cat("c", group); }

// The members one per line: "\n" in a label is Graphviz's centred line
// break. Each member is escaped into the output as it is read, for one path
// may be as long as the input.
void writeNode(const Result& r, std::uint32_t c, TextOut& out) {
  out.put(cat("  ", nodeName(c), " [label=\""));
  const PathId first = r.firstMember(c);
  for (PathId m : r.members(c)) {
    if (m != first) out.put("\\n");
    putDotEscaped(r.path(m), out);
  }
  out.put("\"];\n");
}

void writeNodes(const Result& r, TextOut& out) {
  for (std::uint32_t c = 0; c < r.classCount(); ++c)
    writeNode(r, c, out);
}

// An edge for each relation whose target is a path, once per pair of
// classes and label, in the order of the relations.
void writeEdges(const Result& r, TextOut& out) {
  HashSet<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> drawn;
  for (std::uint32_t e = 0; e < r.pathCount(); ++e) {
    for (std::uint32_t k = r.firstRelation(e); k < r.firstRelation(e + 1); ++k) {
      const Result::Relation rel = r.relation(k);
      if (rel.target == kNone) continue;
      const std::uint32_t from = r.classOf(e), to = r.classOf(rel.target);
      if (!drawn.emplace(from, to, rel.labelNumber).second) continue;
      out.put(cat("  ", nodeName(from), " -> ", nodeName(to), " [label=", dotQuoted(rel.label),
                  "];\n"));
    }
  }
}

}  // namespace

void writeDot(const Result& result, std::string_view file, TextOut& out) {
  out.put("digraph aliasclasses {\n");
  out.put(cat("  graph [label=", dotQuoted(file), ", labelloc=t];\n"));
  out.put("  node [shape=box];\n");
  writeNodes(result, out);
  writeEdges(result, out);
  out.put("}\n");
}

}  // namespace aliasclasses
