// The --json document: everything the analysis found, in one JSON object.
// Every index refers to an array of the same document (paths, relations,
// assignments, joins, structures); the README documents the schema.
#pragma once

#include <string>
#include <string_view>

#include "diagnostics.h"
#include "analysis.h"

namespace aliasclasses {

// Appends the document for a finished analysis of the file named `file`,
// with a final newline.
void writeJson(const Analysis& analysis, const Diagnostics& diagnostics, std::string_view file, std::string& out);

}  // namespace aliasclasses
