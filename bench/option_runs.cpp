// Running the options on one input.
#include "option_runs.h"

#include <sys/stat.h>

#include <cstdio>
#include <string_view>

#include "text.h"

namespace aliasclasses::bench {

namespace {

constexpr double kMB = 1 << 20;
constexpr double kMemoryFactor = 2, kMemoryBaseMB = 16, kTimeFactor = 3;

double sizeMB(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<double>(st.st_size) / kMB : 0;
}

// The first few kilobytes of a file: enough for the first lines of a report or of the help.
std::string head(const std::string& path) {
  std::string text(1 << 16, '\0');
  std::FILE* in = std::fopen(path.c_str(), "r");
  if (!in) return {};
  text.resize(std::fread(text.data(), 1, text.size(), in));
  std::fclose(in);
  return text;
}

// Two paths to explain from the start of a report: the first two members of
// its first class line, " { a  , b  , c }", or the first members of its
// first two lines when the first class has one member.
std::vector<std::string> firstPaths(const std::string& report) {
  std::vector<std::string> paths;
  const std::size_t line = report.find("\n { ");
  if (line == std::string::npos) return paths;
  std::size_t from = line + 4, end = report.find(' ', from);
  if (end == std::string::npos) return paths;
  paths.push_back(report.substr(from, end - from));
  if (report.compare(end, 4, "  , ") == 0) {
    from = end + 4;
  } else if (const std::size_t next = report.find("\n { ", end); next != std::string::npos) {
    from = next + 4;
  } else {
    return paths;
  }
  end = report.find(' ', from);
  if (end != std::string::npos) paths.push_back(report.substr(from, end - from));
  return paths;
}

std::vector<std::string> optionsOf(const std::string& tool, const std::string& scratch,
                                   const std::string& file) {
  std::vector<std::string> options = {"-W", "--json", "--dot", "--trace"};
  measure({tool, "--help"}, 1, true, scratch.c_str());
  if (head(scratch).find("--html") != std::string::npos) options.push_back("--html");
  measure({tool, file}, 1, true, scratch.c_str());
  const std::vector<std::string> paths = firstPaths(head(scratch));
  if (!paths.empty()) options.push_back("--explain=" + paths[0]);
  if (paths.size() == 2) options.push_back("--explain=" + paths[0] + "," + paths[1]);
  return options;
}

bool writesDocument(const std::string& option) { return option == "--json" || option == "--html"; }

}  // namespace

std::vector<OptionRun> runOptions(const std::string& tool, const std::string& file,
                                  const std::string& scratch, std::uint64_t repeat) {
  std::vector<OptionRun> runs;
  runs.push_back({"", measure({tool, file}, repeat, true), 0});
  for (const std::string& option : optionsOf(tool, scratch, file)) {
    OptionRun run{option,
                  measure({tool, option, file}, repeat, true,
                          writesDocument(option) ? scratch.c_str() : "/dev/null"),
                  0};
    if (writesDocument(option)) run.outputMB = sizeMB(scratch);
    runs.push_back(run);
  }
  std::remove(scratch.c_str());
  return runs;
}

double memoryLimitOfOptionsMB(const OptionRun& plain) {
  return kMemoryFactor * plain.run.peakMB + kMemoryBaseMB;
}

std::string missedOptionTargets(const OptionRun& option, const OptionRun& plain) {
  std::string missed;
  if (!option.run.ok) append(missed, "FAILED,");
  if (option.run.peakMB > memoryLimitOfOptionsMB(plain)) append(missed, "memory,");
  if (!writesDocument(option.option) && option.run.seconds > kTimeFactor * plain.run.seconds)
    append(missed, "time,");
  if (missed.empty()) return "ok";
  missed.pop_back();
  return missed;
}

}  // namespace aliasclasses::bench
