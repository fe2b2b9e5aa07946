// The report.
#include "outputs/report.h"

#include "outputs/wording.h"

namespace aliasclasses {

// Writes the heading, then each class after its own newline, so the last newline ends the final
// line.
void writeReport(const Result& result, TextOut& out) {
  SayTo say(PutTo{&out});
  say("\n The equivalence classes : \n");
  for (std::uint32_t c = 0; c < result.classCount(); ++c)
    say("\n ", ClassLine{result, c});
  say("\n");
}

}  // namespace aliasclasses
