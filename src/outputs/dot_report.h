// The --dot picture: a Graphviz digraph with one node per class, labelled
// with its members one per line, and one edge per distinct relation between
// two classes, labelled "*" or the field name. The file name labels the graph.
#pragma once

#include <string_view>

#include "analysis.h"
#include "text_out.h"

namespace aliasclasses {

// Appends the graph of a finished analysis of the file named `file`.
void writeDot(const Analysis& analysis, std::string_view file, TextOut& out);

}  // namespace aliasclasses
