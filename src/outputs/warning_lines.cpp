// The -W output, written as it is made.
#include "outputs/warning_lines.h"

#include "outputs/warning_text.h"
#include "outputs/wording.h"

namespace aliasclasses {

// Turns each warning's offset into a line and column for the prefix, then has sayWarningMessage
// add the text through `put`. Both write to `out`, so the order of calls is the order of output.
void writeWarnings(const Result& result, std::string_view name, TextOut& out) {
  const PutPiece put = [&out](std::string_view piece) { out.put(piece); };
  SayTo say(PutTo{&out});
  for (std::size_t i = 0; i < result.warningCount(); ++i) {
    const Result::WarningAt w = result.warning(i);
    const Position at = result.position(w.at);
    say(name, ":", at.line, ":", at.column, ": warning: ");
    sayWarningMessage(result, w, put);
    out.put("\n");
  }
}

}  // namespace aliasclasses
