// The -W output: one line per warning, in the form compilers use,
// FILE:LINE:COL: warning: MESSAGE, in order of position.
#pragma once

#include <string_view>

#include "aliasclasses/analysis.h"
#include "text/text_out.h"

namespace aliasclasses {

// What the warnings need the result to keep.
inline constexpr unsigned kWarningKeeps = kKeepWarnings;

// Writes the warnings of `result`, the file named `name` as messages name it.
void writeWarnings(const Result& result, std::string_view name, TextOut& out);

}  // namespace aliasclasses
