// The options through the built command: the file names of standard input
// and of names that need escaping, and the --dot output read back by
// Graphviz where it is installed. (Their usage errors and failures are in
// the command-line cases of cli_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "run_command.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kBinary = ALIASCLASSES_BINARY;
const std::string kExamples = ALIASCLASSES_EXAMPLES;

// The file name of standard input in the JSON document.
TEST(OptionsCommand, DashInJson) {
  Invocation run;
  run.argv = {kBinary, "--json", "-"};
  run.stdinFrom = kExamples + "/typical.c";
  const auto json = runCommand(run);
  ASSERT_EQ(json.status, 0);
  EXPECT_EQ(json::parse(json.out)["file"], "-");
}

// A file name with quotes, a backslash, an entity, a line end and bytes
// that are not UTF-8: the JSON document parses, -W names the file as it is.
const std::string kAwkwardName = "we\"ird\\&lt;\n\xE9\xFF.c";
const std::string kAwkwardShown = "we\"ird\\&lt;\n\\xE9\\xFF.c";

TEST(OptionsCommand, AwkwardFileNames) {
  const TempFile file(kAwkwardName, "int x;\nx = 5;\n");
  const auto j = runCommand({kBinary, "--json", file.path().string()});
  ASSERT_EQ(j.status, 0);
  EXPECT_EQ(json::parse(j.out)["file"], (file.dir() / kAwkwardShown).string());
  const auto w = runCommand({kBinary, "-W", file.path().string()});
  EXPECT_TRUE(w.err.starts_with(file.path().string() + ":2:5: warning: ")) << w.err;
}

// The warnings of a page, as its first block of them holds them.
json pageWarnings(const std::string& page) {
  const std::string open = "<script type=\"application/json\" id=\"aliasclasses-warnings-0\">";
  const std::size_t data = page.find(open) + open.size();
  return json::parse(page.substr(data, page.find("</script>", data) - data));
}

// A side that spans a line end, a carriage return and a NUL byte: each
// warning is one line of -W, and its message, in -W, the JSON document and
// the page alike, writes those bytes as \xHH.
TEST(OptionsCommand, WarningsStayOnOneLine) {
  const TempFile file("sides.c", std::string("int p, q, t;\np = q\nt;\np = q\r\0t;\n", 32));
  const auto w = runCommand({kBinary, "-W", file.path().string()});
  ASSERT_EQ(w.status, 0);
  const std::string name = file.path().string();
  EXPECT_EQ(w.err, name +
                       ":2:5: warning: side 'q\\x0At' makes the path 'qt' of tokens that do "
                       "not stand together\n" +
                       name +
                       ":4:5: warning: side 'q\\x0D\\x00t' makes the path 'qt' of "
                       "tokens that do not stand together\n");
  const auto j = runCommand({kBinary, "--json", name});
  ASSERT_EQ(j.status, 0);
  const json warnings = json::parse(j.out)["warnings"];
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0]["message"],
            "side 'q\\x0At' makes the path 'qt' of tokens that do not stand together");
  const auto h = runCommand({kBinary, "--html", name});
  ASSERT_EQ(h.status, 0);
  const json page = pageWarnings(h.out);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[1][2],
            "side 'q\\x0D\\x00t' makes the path 'qt' of tokens that do not stand together");
}

// A C1 control and a bidirectional one in a name: -W, the JSON document and
// the page write the message alike, with \x85 and \u202E in place of the
// characters, which would break the line or reorder it.
TEST(OptionsCommand, WarningsWriteTheControlsOfEveryRangeAlike) {
  const TempFile file("c1.c", "int p, q, t;\np = q\xC2\x85t;\nt = q\xE2\x80\xAEp;\n");
  const std::string name = file.path().string();
  const std::string first = "no token takes '\\x85' in 'q\\x85t': those bytes are skipped, and "
                            "'q\\x85t' is not read as one name";
  const std::string second = "no token takes '\\u202E' in 'q\\u202Ep': those bytes are skipped, "
                             "and 'q\\u202Ep' is not read as one name";
  const auto w = runCommand({kBinary, "-W", name});
  ASSERT_EQ(w.status, 0);
  EXPECT_NE(w.err.find(name + ":2:6: warning: " + first + "\n"), std::string::npos) << w.err;
  EXPECT_NE(w.err.find(name + ":3:6: warning: " + second + "\n"), std::string::npos) << w.err;
  const auto j = runCommand({kBinary, "--json", name});
  ASSERT_EQ(j.status, 0);
  const json document = json::parse(j.out);
  std::vector<std::string> messages;
  for (const json& warning : document["warnings"])
    messages.push_back(warning["message"]);
  EXPECT_NE(std::find(messages.begin(), messages.end(), first), messages.end());
  EXPECT_NE(std::find(messages.begin(), messages.end(), second), messages.end());
  const auto h = runCommand({kBinary, "--html", name});
  ASSERT_EQ(h.status, 0);
  std::vector<std::string> shown;
  for (const json& warning : pageWarnings(h.out))
    shown.push_back(warning[2]);
  EXPECT_EQ(shown, messages);
}

// Graphviz reads the picture back; its own rendering (dot -Tjson) must show
// every class as a node with its members as lines, the file name as the
// graph's label, and no error. Its warnings are silenced (-q): on a machine
// without fonts it warns about those, and any text it had to mend would
// show in the drawn texts anyway.
bool haveGraphviz() { return std::system("command -v dot >/dev/null 2>&1") == 0; }

json renderedByGraphviz(const std::string& file, std::string& complaints) {
  const auto r =
      runCommand({"/bin/sh", "-c", "\"$0\" --dot \"$1\" | dot -q -Tjson", kBinary, file});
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
    for (const json& m : c["members"])
      classes.back().push_back(doc["paths"][m.get<std::size_t>()]["text"]);
  }
  return classes;
}

// A line longer than the pieces the page escapes it in, of two-byte
// characters at every offset: each shows as itself, none is cut into bytes
// shown as \xHH, and the line's text comes out whole.
TEST(OptionsCommand, PageShowsALongLineWhole) {
  std::string line = "x = y; /* ";
  for (int i = 0; i < 70000; ++i)
    line += i % 7 == 0 ? "a" : "\xC3\xA9";
  line += " */\n";
  const TempFile file("long.c", line);
  const auto r = runCommand({kBinary, "--html", file.path().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("\\x"), std::string::npos);
  EXPECT_NE(r.out.find(line.substr(10, line.size() - 14)), std::string::npos);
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
    for (const json& o : drawn.value("objects", json::array()))
      nodes.push_back(drawnTexts(o));
    EXPECT_EQ(nodes, classesFromJson(entry.path().string())) << entry.path();
  }
}

TEST(OptionsCommand, GraphvizShowsAnAwkwardFileName) {
  if (!haveGraphviz()) GTEST_SKIP() << "Graphviz's dot is not installed";
  const TempFile file(kAwkwardName, "p = &x;\n");
  std::string complaints;
  const json drawn = renderedByGraphviz(file.path().string(), complaints);
  EXPECT_EQ(complaints, "");
  // The newline in the name is Graphviz's line break: the label is drawn as two lines.
  const std::string first = (file.dir() / "we\"ird\\&lt;").string();
  EXPECT_EQ(drawnTexts(drawn), (std::vector<std::string>{first, "\\xE9\\xFF.c"}));
}

}  // namespace
