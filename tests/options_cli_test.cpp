// The options through the built command: help, version and usage errors,
// standard input, failures with an option, file names that need escaping,
// and the --dot output read back by Graphviz where it is installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "run_command.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kBinary = ALIASCLASSES_BINARY;
const std::string kExamples = ALIASCLASSES_EXAMPLES;
const std::string kUsageLine = "usage: aliasclasses [OPTIONS] FILE [IGNORED...]\n";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file in a directory of its own, removed at the end.
struct TempFile {
  TempFile(const std::string& name, const std::string& content)
      : dir(fs::path(::testing::TempDir()) / ("options_cli_" + std::to_string(::getpid()))), path(dir / name) {
    fs::create_directories(dir);
    std::ofstream(path, std::ios::binary) << content;
  }
  ~TempFile() { fs::remove_all(dir); }
  fs::path dir, path;
};

TEST(OptionsCommand, HelpAndVersion) {
  const auto help = runCommand({kBinary, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with(kUsageLine));
  EXPECT_NE(help.out.find("Exit status"), std::string::npos);
  EXPECT_EQ(runCommand({kBinary, "-h", "missing.c"}).out, help.out);
  const auto version = runCommand({kBinary, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "aliasclasses 1.0.0\n");
}

TEST(OptionsCommand, UnknownOptionIsNamedWithTheUsage) {
  const auto r = runCommand({kBinary, "--frobnicate", kExamples + "/typical.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "aliasclasses: unknown option '--frobnicate'\n" + kUsageLine);
  const auto twoOutputs = runCommand({kBinary, "--json", "--dot", kExamples + "/typical.c"});
  EXPECT_EQ(twoOutputs.status, 1);
  EXPECT_EQ(twoOutputs.out, "");
}

TEST(OptionsCommand, DashDashEndsTheOptions) {
  const auto r = runCommand({kBinary, "--", "-W"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Could not open file [-W] \n");
}

TEST(OptionsCommand, DashReadsStandardInput) {
  const std::string typical = kExamples + "/typical.c";
  const auto r = runCommand({"/bin/sh", "-c", "exec \"$0\" -W - < \"$1\"", kBinary, kExamples + "/tolerated.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, readFile(kExamples + "/tolerated.expected"));
  EXPECT_TRUE(r.err.starts_with("<stdin>:3:5: warning: ")) << r.err;
  const auto json = runCommand({"/bin/sh", "-c", "exec \"$0\" --json - < \"$1\"", kBinary, typical});
  EXPECT_EQ(json::parse(json.out)["file"], "-");
}

// Failures come out as without an option, and nothing as if it had worked.
TEST(OptionsCommand, FailuresKeepTheirMessagesAndStatuses) {
  for (const char* option : {"--json", "--dot", "-W", "--trace", "--explain=x"}) {
    const auto missing = runCommand({kBinary, option, "missing.txt"});
    EXPECT_EQ(missing.status, 1) << option;
    EXPECT_EQ(missing.out, "Could not open file [missing.txt] \n") << option;
    const auto directory = runCommand({kBinary, option, "/"});
    EXPECT_EQ(directory.status, 2) << option;
    EXPECT_EQ(directory.out, "") << option;
    EXPECT_EQ(directory.err, "input in flex scanner failed\n") << option;
  }
  if (!fs::exists("/dev/full")) return;
  const auto full = runCommand({kBinary, "--json", kExamples + "/typical.c"}, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_TRUE(full.err.starts_with("aliasclasses: cannot write the report: ")) << full.err;
}

// A file name with quotes, a backslash, an entity, a line end and bytes
// that are not UTF-8: the JSON document parses, -W names the file as it is.
const std::string kAwkwardName = "we\"ird\\&lt;\n\xE9\xFF.c";
const std::string kAwkwardShown = "we\"ird\\&lt;\n\\xE9\\xFF.c";

TEST(OptionsCommand, AwkwardFileNames) {
  const TempFile file(kAwkwardName, "x = 5;\n");
  const auto j = runCommand({kBinary, "--json", file.path.string()});
  ASSERT_EQ(j.status, 0);
  EXPECT_EQ(json::parse(j.out)["file"], (file.dir / kAwkwardShown).string());
  const auto w = runCommand({kBinary, "-W", file.path.string()});
  EXPECT_TRUE(w.err.starts_with(file.path.string() + ":1:5: warning: ")) << w.err;
}

// Graphviz reads the picture back; its own rendering (dot -Tjson) must show
// every class as a node with its members as lines, the file name as the
// graph's label, and no error. Its warnings are silenced (-q): on a machine
// without fonts it warns about those, and any text it had to mend would
// show in the drawn texts anyway.
bool haveGraphviz() { return std::system("command -v dot >/dev/null 2>&1") == 0; }

json renderedByGraphviz(const std::string& file, std::string& complaints) {
  const auto r = runCommand({"/bin/sh", "-c", "\"$0\" --dot \"$1\" | dot -q -Tjson", kBinary, file});
  complaints = r.err;
  return json::parse(r.out);
}

// The texts that Graphviz draws for an object's label, one per line.
std::vector<std::string> drawnTexts(const json& object) {
  std::vector<std::string> texts;
  for (const json& op : object.value("_ldraw_", json::array()))
    if (op["op"] == "T") texts.push_back(op["text"]);
  return texts;
}

std::vector<std::vector<std::string>> classesFromJson(const std::string& file) {
  const json doc = json::parse(runCommand({kBinary, "--json", file}).out);
  std::vector<std::vector<std::string>> classes;
  for (const json& c : doc["classes"]) {
    classes.emplace_back();
    for (const json& m : c["members"]) classes.back().push_back(doc["paths"][m.get<std::size_t>()]["text"]);
  }
  return classes;
}

TEST(OptionsCommand, GraphvizDrawsEveryClass) {
  if (!haveGraphviz()) GTEST_SKIP() << "Graphviz's dot is not installed";
  for (const auto& entry : fs::directory_iterator(kExamples)) {
    if (entry.path().extension() != ".c") continue;
    std::string complaints;
    const json drawn = renderedByGraphviz(entry.path().string(), complaints);
    EXPECT_EQ(complaints, "") << entry.path();
    EXPECT_EQ(drawnTexts(drawn), std::vector<std::string>{entry.path().string()});
    std::vector<std::vector<std::string>> nodes;
    for (const json& o : drawn.value("objects", json::array())) nodes.push_back(drawnTexts(o));
    EXPECT_EQ(nodes, classesFromJson(entry.path().string())) << entry.path();
  }
}

TEST(OptionsCommand, GraphvizShowsAnAwkwardFileName) {
  if (!haveGraphviz()) GTEST_SKIP() << "Graphviz's dot is not installed";
  const TempFile file(kAwkwardName, "p = &x;\n");
  std::string complaints;
  const json drawn = renderedByGraphviz(file.path.string(), complaints);
  EXPECT_EQ(complaints, "");
  const std::string shown = (file.dir / "we\"ird\\&lt;\\x0A\\xE9\\xFF.c").string();
  EXPECT_EQ(drawnTexts(drawn), std::vector<std::string>{shown});
}

}  // namespace
