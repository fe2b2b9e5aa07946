// The wording of the warnings, made when they are written: by -W as
// FILE:LINE:COL: warning: MESSAGE, and in the JSON document and the page.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "aliasclasses/analysis.h"

namespace aliasclasses {

// What the warning says, without its place, sent to `put` piece by piece:
// a message may quote a text as long as the input.
using PutPiece = std::function<void(std::string_view)>;
void sayWarningMessage(const Result& result, const Result::WarningAt& w, const PutPiece& put);

// What follows "side " for a side that is no access path, in the warnings
// and the trace alike: "is empty", or "'TEXT' is not an access path".
void saySideIsNoPath(std::string_view text, const PutPiece& put);

}  // namespace aliasclasses
