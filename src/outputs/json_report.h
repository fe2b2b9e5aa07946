// The --json document: everything the analysis found, in one JSON object.
// Every index refers to an array of the same document (paths, relations,
// assignments, joins, structures); the README documents the schema.
#pragma once

#include <string_view>

#include "aliasclasses/analysis.h"
#include "text/text_out.h"

namespace aliasclasses {

// What the document needs the result to keep.
inline constexpr unsigned kJsonKeeps = kKeepDeclarations | kKeepRelations | kKeepAssignments |
                                       kKeepWarnings | kKeepJoins | kKeepRecordLines;

// Writes the document for the result of the file named `file`, with a
// final newline, to `out` as it is made: exactly the bytes of dump(2) of
// the whole document, which is never held whole.
void writeJson(const Result& result, std::string_view file, TextOut& out);

}  // namespace aliasclasses
