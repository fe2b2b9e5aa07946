// The fuzz target's checks of the options, on the same input as its report
// checks. A failed check prints what failed and aborts.
#pragma once

#include <string>
#include <string_view>

namespace aliasclasses::fuzzing {

// Runs the analysis of `bytes` again with everything the options record,
// checks that it gives `report`, the plain report of the same bytes, byte
// for byte, then checks each option's output against the analysis.
void checkOptions(std::string_view bytes, const std::string& report);

}  // namespace aliasclasses::fuzzing
