// aliasclasses-bench: generates every shape of input at every size, runs the
// tool on each and prints one table of time, throughput, peak memory and
// growth, with the targets checked. On every input it also times the bare
// scanner (the floor), in a child process like the tool, and for the
// realistic mix two more passes of its own: the tool's scanner alone and a
// plain read. On every input it checks that the bare scanner counts the same
// tokens of every kind as the tool's scanner. With --jobs N the tool runs
// with -jN, and the floor's targets are those of N threads.
//
//   aliasclasses-bench --tool PATH [--sizes 1M,4M,16M,32M,64M,128M] [--repeat 3]
//                      [--seed 1] [--shapes mix,chains,...] [--dir DIR] [--jobs N]
//                      [--options]
//
// With --options, it runs every option on each input instead, beside the
// default run, and prints one line per option with its time and peak memory
// against the default run's.
//   aliasclasses-bench --bare-scan FILE | --scan-only FILE | --read-only FILE | --check-counts FILE
//   aliasclasses-bench --phases FILE THREADS   (the analysis's phases timed, in-process)
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/phases.h"
#include "bare_scanner.h"
#include "generator.h"
#include "measure.h"
#include "option_runs.h"
#include "options.h"
#include "text/read_all.h"
#include "core/scanner.h"
#include "text.h"

namespace aliasclasses::bench {

namespace {

constexpr double kMB = 1 << 20;
constexpr std::uint64_t kMiB = 1 << 20;
// The targets: t(4N)/t(N) on every shape; peak memory against the input
// from 64 MiB up; the realistic mix against the bare scanner at 32 and 128 MiB.
constexpr double kMaxGrowth = 4.4;
constexpr double kMemoryPerInputByte = 3;
constexpr double kMemoryBaseMB = 16;
constexpr std::uint64_t kMemoryCheckedFrom = 64 * kMiB;
// The full analysis against the bare scanner, at the sizes where it is
// checked: the mix at most twice the floor on fewer than kManyThreads
// threads; from there on at most the floor, and every other shape at most
// 1.5 times it.
constexpr double kMaxFloorRatio = 2;
constexpr double kMaxFloorRatioOnMany = 1;
constexpr double kMaxOtherFloorRatioOnMany = 1.5;
constexpr unsigned kManyThreads = 4;
constexpr std::array<std::uint64_t, 2> kFloorCheckedAt = {64 * kMiB, 128 * kMiB};

struct Options {
  std::string tool;
  std::vector<std::uint64_t> sizes = {1 * kMiB,  4 * kMiB,  16 * kMiB,
                                      32 * kMiB, 64 * kMiB, 128 * kMiB};
  std::uint64_t repeat = 3;
  std::uint64_t seed = 1;
  std::vector<Shape> shapes;
  std::string dir;
  std::uint64_t jobs = 0;  // the tool's -j; 0 for its default
  bool options = false;    // the table of the options instead of the table of the shapes
};

struct Row {
  Shape shape;
  std::uint64_t size = 0;   // as asked for
  std::uint64_t bytes = 0;  // as written
  Measurement full;
  std::optional<Measurement> bare;
  std::optional<Measurement> scan, read;  // the realistic mix only
  bool countsAgree = true;                // of the bare and the tool's scanner, on every shape
  std::optional<double> growth;           // against the size a quarter of this one
};

// ---- The child passes ----

bool readFile(const char* path, std::string& bytes) {
  std::FILE* in = std::fopen(path, "r");
  if (!in) return false;
  const bool ok = readAll(in, bytes, kMaxInputBytes) == ReadAll::Whole;
  std::fclose(in);
  return ok;
}

// The file followed by the two NUL bytes the scanners end on.
bool readTerminated(const char* path, std::string& bytes) {
  if (!readFile(path, bytes)) return false;
  bytes.append(2, '\0');
  return true;
}

// The file read as the tool reads it, and nothing else.
int readOnly(const char* path) {
  std::string bytes;
  if (!readFile(path, bytes)) return 1;
  std::printf("%zu bytes\n", bytes.size());
  return 0;
}

// The file read, then analysed on `threads` threads with each phase timed
// on its own: the scan (with the token stream and the statement capture),
// the merges (the prefix pass, the class table and the merge loop) and
// the numbering of the classes, each table freed as the command frees it.
int phasesOnly(const char* path, const char* threads) {
  std::string bytes;
  if (!readFile(path, bytes)) return 1;
  Analysis a(std::move(bytes));
  a.threads = static_cast<unsigned>(std::max(1, std::atoi(threads)));
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  a.scan();
  a.releaseDeclarations();
  const Clock::time_point scanned = Clock::now();
  a.merge();
  a.releaseMergeTables();
  const Clock::time_point merged = Clock::now();
  a.number();
  const Clock::time_point numbered = Clock::now();
  const auto ms = [](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  };
  std::printf("scan %.1f ms, merges %.1f ms, numbering %.1f ms; %u paths\n", ms(scanned - start),
              ms(merged - scanned), ms(numbered - merged), a.setB().size());
  return 0;
}

// The kind of each code of the tool's scanner, as the bare scanner counts it.
std::optional<BareKind> kindOf(int code) {
  switch (code) {
    case STAR:
      return kStar;
    case ASSIGN:
      return kAssign;
    case TYPEKW:
      return kTypeKeyword;
    case STRUCTDEF:
      return kStructDefinition;
    case ID:
      return kIdentifier;
    case ARROW:
      return kArrow;
    case DOT:
      return kDot;
    case NUM:
      return kNumber;
    case SEMI:
      return kSemicolon;
    case CMTEND:
      return kCommentEnd;
    case CMTOPEN:
      return kCommentOpen;
    case LBRACE:
      return kLeftBrace;
    case RBRACE:
      return kRightBrace;
    case AMP:
      return kAmpersand;
    default:
      return std::nullopt;
  }
}

// The tokens of `bytes` (followed by two NUL bytes) as the tool's scanner
// returns them, counted by kind; a code with no kind counts as none of them.
BareCounts toolCounts(std::string& bytes) {
  Scanner scanner(bytes);
  BareCounts counts;
  for (Token t = scanner.next(); t.code != END; t = scanner.next())
    if (const auto kind = kindOf(t.code)) ++counts.byKind[*kind];
  return counts;
}

// The file read, then scanned by the tool's scanner to its end.
int scanOnly(const char* path) {
  std::string bytes;
  if (!readTerminated(path, bytes)) return 1;
  std::printf("%llu tokens\n", static_cast<unsigned long long>(toolCounts(bytes).total()));
  return 0;
}

// The file read, then scanned by the bare scanner to its end.
int bareScanOnly(const char* path) {
  std::string bytes;
  if (!readTerminated(path, bytes)) return 1;
  std::printf("%llu tokens\n", static_cast<unsigned long long>(bareScan(bytes).total()));
  return 0;
}

// Both scanners over the same file; status 1, with the kinds that differ on
// standard error, when their counts are not the same. It runs as a child
// process, like the passes that are timed: a child started by posix_spawn
// reports the peak memory of its parent too when that is higher, so the
// benchmark itself never holds an input.
int checkCounts(const char* path) {
  std::string bytes;
  if (!readTerminated(path, bytes)) return 1;
  std::string copy = bytes;
  const BareCounts bare = bareScan(copy), tool = toolCounts(bytes);
  for (int k = 0; k < kBareKinds; ++k)
    if (bare.byKind[k] != tool.byKind[k])
      std::fprintf(stderr, "%s: %.*s: the bare scanner counts %llu, the tool's scanner %llu\n",
                   path, static_cast<int>(kBareKindNames[k].size()), kBareKindNames[k].data(),
                   static_cast<unsigned long long>(bare.byKind[k]),
                   static_cast<unsigned long long>(tool.byKind[k]));
  return bare.byKind == tool.byKind ? 0 : 1;
}

// ---- Options ----

int usage() {
  std::fputs(
      "usage: aliasclasses-bench --tool PATH [--sizes 1M,4M,16M,32M,64M,128M] [--repeat 3] [--seed "
      "1]\n"
      "                          [--shapes NAME,...] [--dir DIR] [--jobs N] [--options]\n"
      "shapes:",
      stderr);
  for (const ShapeInfo& s : shapes())
    std::fprintf(stderr, " %.*s", static_cast<int>(s.name.size()), s.name.data());
  std::fputs("\n", stderr);
  return 2;
}

bool parseShapes(std::string_view text, std::vector<Shape>& out) {
  out.clear();
  for (std::string_view name : splitAtCommas(text)) {
    const auto shape = shapeNamed(name);
    if (!shape) return false;
    out.push_back(*shape);
  }
  return true;
}

bool setOption(Options& o, std::string_view name, const char* value) {
  if (name == "--tool")
    o.tool = value;
  else if (name == "--dir")
    o.dir = value;
  else if (name == "--sizes")
    o.sizes = parseSizes(value);
  else if (name == "--repeat")
    return parseNumber(value, o.repeat);
  else if (name == "--seed")
    return parseNumber(value, o.seed);
  else if (name == "--jobs")
    return parseNumber(value, o.jobs) && o.jobs != 0;
  else if (name == "--shapes")
    return parseShapes(value, o.shapes);
  else
    return false;
  return !o.sizes.empty();
}

std::optional<Options> parseOptions(int argc, char** argv) {
  Options o;
  // --options is the one flag without a value: taken out before the pairs.
  std::vector<char*> args(argv, argv + argc);
  const auto flag = std::find_if(args.begin(), args.end(),
                                 [](char* a) { return std::string_view(a) == "--options"; });
  if (flag != args.end()) {
    o.options = true;
    args.erase(flag);
  }
  argc = static_cast<int>(args.size());
  argv = args.data();
  for (const ShapeInfo& s : shapes())
    o.shapes.push_back(s.shape);
  const char* tmp = std::getenv("TMPDIR");
  o.dir = tmp && *tmp ? tmp : "/tmp";
  for (int i = 1; i + 1 < argc; i += 2)
    if (!setOption(o, argv[i], argv[i + 1])) return std::nullopt;
  if (argc % 2 == 0 || o.tool.empty()) return std::nullopt;
  return o;
}

// ---- Measuring ----

std::string selfPath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

std::uint64_t fileSize(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

// The tool's command line on `file`.
std::vector<std::string> toolOn(const Options& o, const std::string& file) {
  if (o.jobs == 0) return {o.tool, file};
  return {o.tool, cat("-j", o.jobs), file};
}

// The threads the tool runs on: -j, or its default on an input of 1 MiB or more.
unsigned threadsOf(const Options& o) {
  if (o.jobs != 0) return static_cast<unsigned>(o.jobs);
  cpu_set_t cores;
  CPU_ZERO(&cores);
  const int count = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
  return static_cast<unsigned>(std::clamp(count, 1, 8));
}

std::optional<Row> measureCase(const Options& o, Shape shape, std::uint64_t size) {
  const std::string file = cat(o.dir, "/aliasclasses-bench-", shapeName(shape), "-", size, ".c");
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) return std::nullopt;
  const bool written = generate(shape, size, o.seed, out);
  if (std::fclose(out) != 0 || !written) return std::nullopt;

  Row row{shape, size, fileSize(file), measure(toolOn(o, file), o.repeat), {}, {}, {}, true, {}};
  row.countsAgree = measure({selfPath(), "--check-counts", file}, 1).ok;
  row.bare = measure({selfPath(), "--bare-scan", file}, o.repeat);
  if (shape == Shape::Mix) {
    row.scan = measure({selfPath(), "--scan-only", file}, o.repeat);
    row.read = measure({selfPath(), "--read-only", file}, o.repeat);
  }
  std::filesystem::remove(file);
  return row;
}

// The growth of the last row, against the row of the same shape a quarter
// its size, when there is one.
void addGrowth(std::vector<Row>& rows) {
  Row& now = rows.back();
  for (const Row& before : rows)
    if (before.shape == now.shape && before.size * 4 == now.size)
      now.growth = now.full.seconds / before.full.seconds;
}

// ---- The table ----

double memoryLimitMB(const Row& r) {
  return kMemoryPerInputByte * static_cast<double>(r.bytes) / kMB + kMemoryBaseMB;
}

std::optional<double> floorRatio(const Row& r) {
  if (!r.bare) return std::nullopt;
  return r.full.seconds / r.bare->seconds;
}

// The most the full analysis may take against the floor; none where it is not checked.
std::optional<double> floorLimit(const Row& r, unsigned threads) {
  if (!r.bare ||
      std::find(kFloorCheckedAt.begin(), kFloorCheckedAt.end(), r.size) == kFloorCheckedAt.end())
    return std::nullopt;
  if (threads < kManyThreads)
    return r.shape == Shape::Mix ? std::optional<double>(kMaxFloorRatio) : std::nullopt;
  return r.shape == Shape::Mix ? kMaxFloorRatioOnMany : kMaxOtherFloorRatioOnMany;
}

std::string missedTargets(const Row& r, unsigned threads) {
  std::vector<std::string_view> missed;
  if (!r.full.ok) missed.push_back("FAILED");
  if (!r.countsAgree) missed.push_back("COUNTS DIFFER");
  if (r.size >= kMemoryCheckedFrom && r.full.peakMB > memoryLimitMB(r)) missed.push_back("memory");
  if (r.growth && *r.growth > kMaxGrowth) missed.push_back("growth");
  if (const auto limit = floorLimit(r, threads); limit && *floorRatio(r) > *limit)
    missed.push_back("floor ratio");
  std::string text;
  for (std::string_view m : missed)
    append(text, text.empty() ? "" : ",", m);
  return missed.empty() ? "ok" : text;
}

std::string compiler() {
#ifdef ALIASCLASSES_COMPILER
  return ALIASCLASSES_COMPILER;
#else
  return __VERSION__;
#endif
}

void printHeader(const Options& o) {
  std::printf(
      "aliasclasses benchmark: %u cores, %s; seed %llu, best of %llu runs; MB = 2^20 bytes\n",
      std::thread::hardware_concurrency(), compiler().c_str(),
      static_cast<unsigned long long>(o.seed), static_cast<unsigned long long>(o.repeat));
  const unsigned threads = threadsOf(o);
  std::printf("tool on %u thread%s (%s)\n", threads, threads == 1 ? "" : "s",
              o.jobs ? "-j" : "its default");
  char floor[96];
  if (threads < kManyThreads)
    std::snprintf(floor, sizeof floor, "mix at most %g x", kMaxFloorRatio);
  else
    std::snprintf(floor, sizeof floor, "mix at most %g x, every other shape at most %g x",
                  kMaxFloorRatioOnMany, kMaxOtherFloorRatioOnMany);
  std::printf(
      "targets: t4N/tN at most %.1f; peak at most %g x input + %g MB from %llu MB up; %s the "
      "bare scanner at %llu and %llu MB\n",
      kMaxGrowth, kMemoryPerInputByte, kMemoryBaseMB,
      static_cast<unsigned long long>(kMemoryCheckedFrom / kMiB), floor,
      static_cast<unsigned long long>(kFloorCheckedAt[0] / kMiB),
      static_cast<unsigned long long>(kFloorCheckedAt[1] / kMiB));
  std::printf("%-19s %8s %9s %8s %9s %9s %8s %9s %9s %9s  %s\n", "shape", "MB", "seconds", "MB/s",
              "peak MB", "limit MB", "t4N/tN", "full/bare", "full/scan", "full/read", "targets");
}

std::string ratio(const std::optional<double>& value) {
  if (!value) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", *value);
  return text;
}

void printRow(const Row& r, unsigned threads) {
  const double mb = static_cast<double>(r.bytes) / kMB;
  std::optional<double> scanRatio, readRatio;
  if (r.scan) scanRatio = r.full.seconds / r.scan->seconds;
  if (r.read) readRatio = r.full.seconds / r.read->seconds;
  const std::string_view name = shapeName(r.shape);
  std::printf("%-19.*s %8.2f %9.3f %8.1f %9.1f %9.1f %8s %9s %9s %9s  %s\n",
              static_cast<int>(name.size()), name.data(), mb, r.full.seconds, mb / r.full.seconds,
              r.full.peakMB, memoryLimitMB(r), ratio(r.growth).c_str(),
              ratio(floorRatio(r)).c_str(), ratio(scanRatio).c_str(), ratio(readRatio).c_str(),
              missedTargets(r, threads).c_str());
  std::fflush(stdout);
}

// ---- The table of the options ----

std::string inputFile(const Options& o, Shape shape, std::uint64_t size) {
  return cat(o.dir, "/aliasclasses-bench-", shapeName(shape), "-", size, ".c");
}

bool writeInput(const Options& o, Shape shape, std::uint64_t size, const std::string& file) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) return false;
  const bool written = generate(shape, size, o.seed, out);
  return std::fclose(out) == 0 && written;
}

void printOptionsHeader(const Options& o) {
  std::printf("aliasclasses options: %u cores, %s; seed %llu, best of %llu runs; MB = 2^20 bytes\n",
              std::thread::hardware_concurrency(), compiler().c_str(),
              static_cast<unsigned long long>(o.seed), static_cast<unsigned long long>(o.repeat));
  std::puts(
      "targets: peak at most 2 x the default run's + 16 MB; time at most 3 x the default run's, "
      "but for "
      "--json and --html, which show the rate they write at");
  std::printf("%-19s %7s %-22s %8s %7s %8s %8s %9s  %s\n", "shape", "MB", "option", "seconds",
              "x plain", "peak MB", "limit MB", "out MB/s", "targets");
}

void printOptionRow(Shape shape, double mb, const OptionRun& run, const OptionRun& plain) {
  const std::string_view name = shapeName(shape);
  const std::string option = run.option.empty() ? "(default)" : run.option.substr(0, 22);
  const std::string rate = run.outputMB > 0 ? ratio(run.outputMB / run.run.seconds) : "-";
  std::printf("%-19.*s %7.1f %-22s %8.3f %7.2f %8.1f %8.1f %9s  %s\n",
              static_cast<int>(name.size()), name.data(), mb, option.c_str(), run.run.seconds,
              run.run.seconds / plain.run.seconds, run.run.peakMB, memoryLimitOfOptionsMB(plain),
              rate.c_str(),
              run.option.empty() ? (run.run.ok ? "ok" : "FAILED")
                                 : missedOptionTargets(run, plain).c_str());
  std::fflush(stdout);
}

int runOptionsTable(const Options& o) {
  printOptionsHeader(o);
  bool allMet = true;
  for (Shape shape : o.shapes) {
    for (std::uint64_t size : o.sizes) {
      const std::string file = inputFile(o, shape, size);
      if (!writeInput(o, shape, size, file)) {
        std::fprintf(stderr, "cannot write the input in %s\n", o.dir.c_str());
        return 2;
      }
      const std::vector<OptionRun> runs = runOptions(o.tool, file, file + ".out", o.repeat);
      const double mb = static_cast<double>(fileSize(file)) / kMB;
      std::filesystem::remove(file);
      for (const OptionRun& run : runs) {
        printOptionRow(shape, mb, run, runs.front());
        if (!run.option.empty()) allMet = allMet && missedOptionTargets(run, runs.front()) == "ok";
      }
    }
  }
  std::printf("%s\n", allMet ? "every target met" : "targets missed: see the last column");
  return 0;
}

int runAll(const Options& o) {
  if (o.options) return runOptionsTable(o);
  printHeader(o);
  const unsigned threads = threadsOf(o);
  bool allMet = true, allRan = true;
  for (Shape shape : o.shapes) {
    std::vector<Row> rows;
    for (std::uint64_t size : o.sizes) {
      std::optional<Row> row = measureCase(o, shape, size);
      if (!row) {
        std::fprintf(stderr, "cannot write the input for %.*s in %s\n",
                     static_cast<int>(shapeName(shape).size()), shapeName(shape).data(),
                     o.dir.c_str());
        return 2;
      }
      rows.push_back(*row);
      addGrowth(rows);
      printRow(rows.back(), threads);
      allMet = allMet && missedTargets(rows.back(), threads) == "ok";
      allRan = allRan && rows.back().full.ok && rows.back().countsAgree;
    }
  }
  std::printf("%s\n", allMet ? "every target met" : "targets missed: see the last column");
  return allRan ? 0 : 1;
}

}  // namespace

}  // namespace aliasclasses::bench

int main(int argc, char** argv) {
  using namespace aliasclasses::bench;
  if (argc == 3 && std::string_view(argv[1]) == "--bare-scan") return bareScanOnly(argv[2]);
  if (argc == 3 && std::string_view(argv[1]) == "--check-counts") return checkCounts(argv[2]);
  if (argc == 3 && std::string_view(argv[1]) == "--scan-only") return scanOnly(argv[2]);
  if (argc == 3 && std::string_view(argv[1]) == "--read-only") return readOnly(argv[2]);
  if (argc == 4 && std::string_view(argv[1]) == "--phases") return phasesOnly(argv[2], argv[3]);
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) return usage();
  return runAll(*options);
}
