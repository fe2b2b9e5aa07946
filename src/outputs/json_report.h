// The --json document: everything the analysis found, in one JSON object.
// Every index refers to an array of the same document (paths, relations,
// assignments, joins, structures); the README documents the schema.
#pragma once

#include <string_view>

#include "analysis.h"
#include "diagnostics.h"
#include "text_out.h"

namespace aliasclasses {

// Writes the document for a finished analysis of the file named `file`, with
// a final newline, to `out` as it is made: exactly the bytes of dump(2) of the
// whole document, which is never held whole.
void writeJson(const Analysis& analysis, const Diagnostics& diagnostics, std::string_view file,
               TextOut& out);

}  // namespace aliasclasses
