// The options at the scale of the report: on one generated input, the
// default run and the run of each option, each option's time and peak
// memory against the default run's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "measure.h"

namespace aliasclasses::bench {

struct OptionRun {
  std::string option;  // as written on the command line, "" for the default run
  Measurement run;
  double outputMB = 0;  // of standard output, for the options that write a document
};

// The default run first, then each option the tool offers (--html only when
// its help names it). `explained` names two paths of the input for
// --explain, taken from its report.
std::vector<OptionRun> runOptions(const std::string& tool, const std::string& file,
                                  const std::string& scratch, std::uint64_t repeat);

// The targets: peak memory at most 2 times the default run's plus 16 MB, and
// time at most 3 times the default run's, but for the documents (--json,
// --html), whose time is shown as the rate they write at. "ok" or what missed.
std::string missedOptionTargets(const OptionRun& option, const OptionRun& plain);
double memoryLimitOfOptionsMB(const OptionRun& plain);

}  // namespace aliasclasses::bench
