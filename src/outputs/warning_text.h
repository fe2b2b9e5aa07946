// The wording of the warnings, made when they are written: by -W as
// FILE:LINE:COL: warning: MESSAGE, and in the JSON document and the page.
#pragma once

#include <cstddef>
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

// The warnings a list shows with their messages, the first by position:
// the language server's diagnostics (unless the client asks for another
// number) and the page's list of warnings.
inline constexpr std::size_t kListedWarnings = 1000;

// What a list of warnings says for those it leaves out: "N more warnings
// are not shown here (the first SHOWN by position are): aliasclasses -W
// FILE lists them all".
std::string warningsLeftOut(std::size_t left, std::size_t shown);
// What the page's margin says on a line that holds warnings its list
// leaves out.
inline constexpr std::string_view kWarningsHereLeftOut =
    "more warnings on this line are not listed here: aliasclasses -W FILE lists them all";

}  // namespace aliasclasses
