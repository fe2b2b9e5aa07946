// The --dot picture, read back: one node per class, in report order, labelled
// with exactly its members; one edge per pair of classes and label that some
// relation joins; the texts quoted as Graphviz reads them.
#include "outputs/dot_report.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "diagnostics_helpers.h"

namespace aliasclasses {
namespace {

using testing::dotOf;

struct Graph {
  std::string label;                              // the graph's, as written
  std::vector<std::vector<std::string>> nodes;    // each node's members, by node number
  std::multimap<std::string, std::string> edges;  // "cA -> cB" to the edge's label, as written
};

// Reads the lines the writer makes: `  cN [label="A\nB"];` for a node and
// `  cA -> cB [label="L"];` for an edge. A node's number must be its place.
Graph read(const std::string& dot) {
  Graph g;
  std::istringstream lines(dot);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t label = line.find("[label=\"");
    if (label == std::string::npos) continue;
    const std::string head = line.substr(2, label - 3);
    const std::string text = line.substr(label + 8, line.rfind("\"") - label - 8);
    if (head == "graph") {
      g.label = text;
    } else if (head.find(" -> ") != std::string::npos) {
      g.edges.emplace(head, text);
    } else {
      EXPECT_TRUE(head[0] == 'c' && std::stoul(head.substr(1)) == g.nodes.size()) << head;
      g.nodes.emplace_back();
      for (std::size_t at = 0, end; at <= text.size(); at = end + 2) {
        end = std::min(text.find("\\n", at), text.size());
        g.nodes.back().push_back(text.substr(at, end - at));
      }
    }
  }
  return g;
}

// The members of each class line of the report, in order.
std::vector<std::vector<std::string>> reportClasses(const std::string& source) {
  std::vector<std::vector<std::string>> classes;
  std::istringstream lines(testing::classesOf(source));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    classes.emplace_back();
    std::istringstream words(line.substr(3, line.size() - 5));  // inside " { " and " }"
    for (std::string w; words >> w;)
      if (w != ",") classes.back().push_back(w);
  }
  return classes;
}

// Graphviz reads "&amp;" back as "&".
std::string unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text.substr(i).starts_with("&amp;")) i += 4;
  }
  return out;
}

TEST(DotReport, OneNodePerClassWithItsMembers) {
  const char* const sources[] = {
      "",
      "x = y;",
      "int x, y, *p, *q;\np = &x;\nq = p;\n*q = y;\n",
      "struct T { int *f; int *g; };\nstruct T s, t;\nint *a;\ns.f = a;\nt = s;\nr->f = a;\n",
  };
  for (const char* source : sources) {
    std::vector<std::vector<std::string>> nodes = read(dotOf(source)).nodes;
    for (auto& members : nodes)
      for (std::string& m : members)
        m = unescaped(m);
    EXPECT_EQ(nodes, reportClasses(source)) << source;
  }
}

// p and q, then *p and *q, are one class each: the two "*" relations make
// one edge. The four field relations of s and t make one edge per label.
TEST(DotReport, OneEdgePerDistinctRelation) {
  const Graph pointers = read(dotOf("int **p, **q, *x, *y;\np = q;\nx = *p;\ny = *q;\n"));
  EXPECT_EQ(pointers.edges, (std::multimap<std::string, std::string>{{"c0 -> c1", "*"}}));
  const Graph fields =
      read(dotOf("struct T { int *f; int *g; };\nstruct T s, t;\nint *a;\n"
                 "s.f = a;\ns.g = a;\nt = s;\n"));
  ASSERT_EQ(fields.nodes[1], (std::vector<std::string>{"t", "s"}));
  EXPECT_EQ(fields.edges,
            (std::multimap<std::string, std::string>{{"c1 -> c0", "f"}, {"c1 -> c0", "g"}}));
  EXPECT_TRUE(read(dotOf("x = y;")).edges.empty());
}

// The file name and the paths within the quotes: '"' and '\' escaped, '&' as
// the entity, a newline as Graphviz's line break.
TEST(DotReport, QuotesTheFileNameAndThePaths) {
  const std::string dot = dotOf("p = &x;", "a\"b\\c&d\ne.c");
  EXPECT_EQ(read(dot).label, "a\\\"b\\\\c&amp;d\\ne.c");
  EXPECT_NE(dot.find("  c0 [label=\"p\\n&amp;x\"];\n"), std::string::npos) << dot;
  EXPECT_TRUE(dot.starts_with("digraph aliasclasses {\n")) << dot;
  EXPECT_TRUE(dot.ends_with("}\n")) << dot;
}

}  // namespace
}  // namespace aliasclasses
