// aliasclasses-bench: generates every shape of input at every size, runs the
// tool on each and prints one table of time, throughput, peak memory and
// growth, with the targets checked. For the realistic mix it also times two
// passes of its own over the same file, in child processes like the tool: the
// scanner alone, and a plain read.
//
//   aliasclasses-bench --tool PATH [--sizes 1M,4M,16M,64M] [--repeat 3]
//                      [--seed 1] [--shapes mix,chains,...] [--dir DIR]
//   aliasclasses-bench --scan-only FILE | --read-only FILE
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analysis.h"
#include "read_all.h"
#include "generator.h"
#include "measure.h"
#include "options.h"
#include "scanner.h"
#include "text.h"

namespace aliasclasses::bench {

namespace {

constexpr double kMB = 1 << 20;
constexpr double kMaxGrowth = 4.6;  // t(4N)/t(N)
constexpr double kMaxScanRatio = 3.0;

struct Options {
  std::string tool;
  std::vector<std::uint64_t> sizes = {1 << 20, 4 << 20, 16 << 20, 64 << 20};
  std::uint64_t repeat = 3;
  std::uint64_t seed = 1;
  std::vector<Shape> shapes;
  std::string dir;
};

struct Row {
  Shape shape;
  std::uint64_t bytes = 0;
  Measurement full;
  std::optional<Measurement> scan, read;  // the realistic mix only
  std::optional<double> growth;           // against the size a quarter of this one
};

// ---- The child passes ----

bool readFile(const char* path, std::string& bytes) {
  std::FILE* in = std::fopen(path, "r");
  if (!in) return false;
  const bool ok = readAll(in, bytes);
  std::fclose(in);
  return ok;
}

// The file read as the tool reads it, and nothing else.
int readOnly(const char* path) {
  std::string bytes;
  if (!readFile(path, bytes)) return 1;
  std::printf("%zu bytes\n", bytes.size());
  return 0;
}

// The file read, then scanned by the tool's scanner to its end.
int scanOnly(const char* path) {
  std::string bytes;
  if (!readFile(path, bytes)) return 1;
  bytes.append(2, '\0');
  Scanner scanner(bytes);
  std::uint64_t tokens = 0;
  while (scanner.next().code != END) ++tokens;
  std::printf("%llu tokens\n", static_cast<unsigned long long>(tokens));
  return 0;
}

// ---- Options ----

int usage() {
  std::fputs(
      "usage: aliasclasses-bench --tool PATH [--sizes 1M,4M,16M,64M] [--repeat 3] [--seed 1]\n"
      "                          [--shapes NAME,...] [--dir DIR]\nshapes:",
      stderr);
  for (const ShapeInfo& s : shapes()) std::fprintf(stderr, " %.*s", static_cast<int>(s.name.size()), s.name.data());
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
  if (name == "--tool") o.tool = value;
  else if (name == "--dir") o.dir = value;
  else if (name == "--sizes") o.sizes = parseSizes(value);
  else if (name == "--repeat") return parseNumber(value, o.repeat);
  else if (name == "--seed") return parseNumber(value, o.seed);
  else if (name == "--shapes") return parseShapes(value, o.shapes);
  else return false;
  return !o.sizes.empty();
}

std::optional<Options> parseOptions(int argc, char** argv) {
  Options o;
  for (const ShapeInfo& s : shapes()) o.shapes.push_back(s.shape);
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

std::optional<Row> measureCase(const Options& o, Shape shape, std::uint64_t size) {
  const std::string file = cat(o.dir, "/aliasclasses-bench-", shapeName(shape), "-", size, ".c");
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) return std::nullopt;
  const bool written = generate(shape, size, o.seed, out);
  if (std::fclose(out) != 0 || !written) return std::nullopt;

  Row row{shape, fileSize(file), measure({o.tool, file}, o.repeat), {}, {}, {}};
  if (shape == Shape::Mix) {
    row.scan = measure({selfPath(), "--scan-only", file}, o.repeat);
    row.read = measure({selfPath(), "--read-only", file}, o.repeat);
  }
  std::filesystem::remove(file);
  return row;
}

void addGrowth(std::vector<Row>& rows) {
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const Row &before = rows[i - 1], &now = rows[i];
    const double sizeRatio = static_cast<double>(now.bytes) / static_cast<double>(before.bytes);
    if (before.shape == now.shape && sizeRatio > 3.9 && sizeRatio < 4.1)
      rows[i].growth = now.full.seconds / before.full.seconds;
  }
}

// ---- The table ----

double memoryLimitMB(const Row& r) { return 4 * static_cast<double>(r.bytes) / kMB + 16; }

std::string missedTargets(const Row& r) {
  std::vector<std::string_view> missed;
  if (!r.full.ok) missed.push_back("FAILED");
  if (r.full.peakMB > memoryLimitMB(r)) missed.push_back("memory");
  if (r.growth && *r.growth > kMaxGrowth) missed.push_back("growth");
  if (r.scan && r.full.seconds > kMaxScanRatio * r.scan->seconds) missed.push_back("scan ratio");
  std::string text;
  for (std::string_view m : missed) append(text, text.empty() ? "" : ",", m);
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
  std::printf("aliasclasses benchmark: %u cores, %s; seed %llu, best of %llu runs; MB = 2^20 bytes\n",
              std::thread::hardware_concurrency(), compiler().c_str(), static_cast<unsigned long long>(o.seed),
              static_cast<unsigned long long>(o.repeat));
  std::printf("%-19s %8s %9s %8s %9s %9s %8s %9s %9s  %s\n", "shape", "MB", "seconds", "MB/s", "peak MB",
              "limit MB", "t4N/tN", "full/scan", "full/read", "targets");
}

std::string ratio(const std::optional<double>& value) {
  if (!value) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", *value);
  return text;
}

void printRow(const Row& r) {
  const double mb = static_cast<double>(r.bytes) / kMB;
  std::optional<double> scanRatio, readRatio;
  if (r.scan) scanRatio = r.full.seconds / r.scan->seconds;
  if (r.read) readRatio = r.full.seconds / r.read->seconds;
  const std::string_view name = shapeName(r.shape);
  std::printf("%-19.*s %8.2f %9.3f %8.1f %9.1f %9.1f %8s %9s %9s  %s\n", static_cast<int>(name.size()), name.data(),
              mb, r.full.seconds, mb / r.full.seconds, r.full.peakMB, memoryLimitMB(r), ratio(r.growth).c_str(),
              ratio(scanRatio).c_str(), ratio(readRatio).c_str(), missedTargets(r).c_str());
  std::fflush(stdout);
}

int runAll(const Options& o) {
  printHeader(o);
  bool allMet = true, allRan = true;
  for (Shape shape : o.shapes) {
    std::vector<Row> rows;
    for (std::uint64_t size : o.sizes) {
      std::optional<Row> row = measureCase(o, shape, size);
      if (!row) {
        std::fprintf(stderr, "cannot write the input for %.*s in %s\n", static_cast<int>(shapeName(shape).size()),
                     shapeName(shape).data(), o.dir.c_str());
        return 2;
      }
      rows.push_back(*row);
      addGrowth(rows);
      printRow(rows.back());
      allMet = allMet && missedTargets(rows.back()) == "ok";
      allRan = allRan && rows.back().full.ok;
    }
  }
  std::printf("%s\n", allMet ? "every target met" : "targets missed: see the last column");
  return allRan ? 0 : 1;
}

}  // namespace

}  // namespace aliasclasses::bench

int main(int argc, char** argv) {
  using namespace aliasclasses::bench;
  if (argc == 3 && std::string_view(argv[1]) == "--scan-only") return scanOnly(argv[2]);
  if (argc == 3 && std::string_view(argv[1]) == "--read-only") return readOnly(argv[2]);
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) return usage();
  return runAll(*options);
}
