// The wording of the warnings, made when they are written: by -W as
// FILE:LINE:COL: warning: MESSAGE, and in the JSON document and the page.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "analysis.h"
#include "diagnostics.h"
#include "warnings.h"

namespace aliasclasses {

// The short name of a kind, as the JSON document gives it.
std::string_view kindName(Warning::Kind kind);

// An assignment as the warnings quote it: "LEFT = RIGHT".
std::string assignmentText(std::string_view lhs, std::string_view rhs);

// What the warning says, without its place, sent to `put` piece by piece:
// a message may quote a text as long as the input.
using PutPiece = std::function<void(std::string_view)>;
void sayWarningMessage(const Analysis& analysis, const Diagnostics& diagnostics, const Warning& w,
                       const PutPiece& put);

}  // namespace aliasclasses
