// The report: the header, then one line per class, its members in set
// order, the classes in the order of their first members.
#pragma once

#include "aliasclasses/analysis.h"
#include "text/text_out.h"

namespace aliasclasses {

// Writes the report of `result` to `out`, a piece at a time.
void writeReport(const Result& result, TextOut& out);

}  // namespace aliasclasses
