// The Graphviz picture.
#include "dot_report.h"

#include <tuple>

#include "absl/container/flat_hash_set.h"
#include "text_escape.h"
#include "wording.h"

namespace aliasclasses {

namespace {

std::string nodeName(std::uint32_t group) { return cat("c", group); }

// The members one per line: "\n" in a label is Graphviz's centred line
// break. Each member is escaped into the output as it is read, for one path
// may be as long as the input.
void writeNode(const PathSet& setB, const ClassNumbers& numbers, std::uint32_t c, TextOut& out) {
  out.put(cat("  ", nodeName(c), " [label=\""));
  for (std::uint32_t m = numbers.first(c); m != NONE; m = numbers.next(m)) {
    if (m != numbers.first(c)) out.put("\\n");
    putDotEscaped(setB[m], out);
  }
  out.put("\"];\n");
}

void writeNodes(const PathSet& setB, const ClassNumbers& numbers, TextOut& out) {
  for (std::uint32_t c = 0; c < numbers.count(); ++c)
    writeNode(setB, numbers, c, out);
}

// An edge for each relation whose target is a path, once per pair of
// classes and label, in the order of the relations.
void writeEdges(const Analysis& a, TextOut& out) {
  const PrefixRelations& prefix = a.classes().prefix;
  absl::flat_hash_set<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> drawn;
  for (std::uint32_t e = 0; e < a.setB().size(); ++e) {
    for (const Relation& r : prefix.list(e)) {
      if (r.target == NONE) continue;
      const std::uint32_t from = a.numbers().classOf(e), to = a.numbers().classOf(r.target);
      if (!drawn.emplace(from, to, r.label).second) continue;
      out.put(cat("  ", nodeName(from), " -> ", nodeName(to),
                  " [label=", dotQuoted(prefix.labelText(r.label)), "];\n"));
    }
  }
}

}  // namespace

void writeDot(const Analysis& analysis, std::string_view file, TextOut& out) {
  out.put("digraph aliasclasses {\n");
  out.put(cat("  graph [label=", dotQuoted(file), ", labelloc=t];\n"));
  out.put("  node [shape=box];\n");
  writeNodes(analysis.setB(), analysis.numbers(), out);
  writeEdges(analysis, out);
  out.put("}\n");
}

}  // namespace aliasclasses
