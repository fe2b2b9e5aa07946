// The --dot picture: a Graphviz digraph with one node per class, labelled
// with its members one per line, and one edge per distinct relation between
// two classes, labelled "*" or the field name. The file name labels the graph.
#pragma once

#include <string_view>

#include "aliasclasses/analysis.h"
#include "text/text_out.h"

namespace aliasclasses {

// What the picture needs the result to keep.
inline constexpr unsigned kDotKeeps = kKeepRelations;

// Writes the graph of the result of the file named `file` to `out`.
void writeDot(const Result& result, std::string_view file, TextOut& out);

}  // namespace aliasclasses
