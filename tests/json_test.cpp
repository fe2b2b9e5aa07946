// The JSON document, parsed back: valid whatever the file name, and every
// index in it refers to what it says, for the examples and many programs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "diagnostics_helpers.h"
#include "json_invariants.h"
#include "outputs/json_report.h"
#include "random_program.h"

namespace aliasclasses {
namespace {

using nlohmann::json;
using testing::Analysed;

std::string textOf(const Analysed& r, std::string_view file = "input.c") {
  std::string text;
  TextOut out(text);
  writeJson(r.result, file, out);
  return text;
}

// The document read back; written as it is made, it must still be laid out
// exactly as dump(2) lays out the whole document.
json documentOf(const Analysed& r, std::string_view file = "input.c") {
  const std::string text = textOf(r, file);
  EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(2) + "\n", text);
  return json::parse(text);  // throws on anything that is not valid JSON in UTF-8
}

// The document's own rules, then the document against the analysis: its
// paths, its classes, and the assignments it says were recorded.
void checkDocument(const std::string& input) {
  const Analysed r(input);
  const json doc = documentOf(r);
  EXPECT_EQ(checks::brokenJsonInvariant(doc), "");
  EXPECT_EQ(doc["file"], "input.c");
  const Result& a = r.result;
  ASSERT_EQ(doc["paths"].size(), a.pathCount());
  for (std::uint32_t e = 0; e < a.pathCount(); ++e)
    EXPECT_EQ(doc["paths"][e]["text"], a.path(e));
  for (const json& c : doc["classes"])
    for (const json& m : c["members"])
      EXPECT_EQ(a.representative(a.classOf(m.get<std::uint32_t>())).value(), c["representative"]);
  std::size_t recorded = 0;
  for (const json& s : doc["assignments"]) {
    if (!s["recorded"].get<bool>()) continue;
    const std::uint32_t lhs = a.recordPath(recorded, false), rhs = a.recordPath(recorded, true);
    ++recorded;
    EXPECT_EQ(s["left"]["path"], lhs == kNone ? json(nullptr) : json(lhs));
    EXPECT_EQ(s["right"]["path"], rhs == kNone ? json(nullptr) : json(rhs));
  }
  EXPECT_EQ(recorded, a.recordCount());
  EXPECT_EQ(doc["warnings"].size(), a.warningCount());
}

std::vector<std::string> exampleInputs() {
  std::vector<std::string> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(ALIASCLASSES_EXAMPLES)) {
    if (entry.path().extension() != ".c") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    inputs.push_back(s.str());
  }
  return inputs;
}

TEST(Json, EveryExampleParsesBackAndHoldsTogether) {
  for (const std::string& input : exampleInputs())
    checkDocument(input);
}

TEST(Json, ManyProgramsParseBackAndHoldTogether) {
  for (unsigned seed = 1; seed <= 40; ++seed)
    checkDocument(bench::randomProgram(600, seed));
}

TEST(Json, EmptyInputHasEverySectionEmpty) {
  Analysed r("");
  EXPECT_EQ(textOf(r),
            "{\n"
            "  \"file\": \"input.c\",\n"
            "  \"paths\": [],\n"
            "  \"declarations\": {\n"
            "    \"variables\": [],\n"
            "    \"structures\": []\n"
            "  },\n"
            "  \"assignments\": [],\n"
            "  \"relations\": [],\n"
            "  \"classes\": [],\n"
            "  \"joins\": [],\n"
            "  \"warnings\": []\n"
            "}\n");
}

// A structure with no fields: an empty array three levels down.
TEST(Json, StructureWithoutFields) {
  Analysed r("struct E { };\nstruct E e;\n");
  const json structures = documentOf(r)["declarations"]["structures"];
  ASSERT_EQ(structures.size(), 1u);
  EXPECT_EQ(structures[0]["name"], "E");
  EXPECT_EQ(structures[0]["fields"], json::array());
}

// Written to a file a chunk at a time, the document is the same as in a
// string, for one that spans many chunks.
TEST(Json, ThroughAFileAsInAString) {
  Analysed r(bench::randomProgram(40000, 7));
  const std::string expected = textOf(r);
  ASSERT_GT(expected.size(), 4u << 16);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    TextOut out(file);
    writeJson(r.result, "input.c", out);
  }
  std::string written(expected.size() + 1, '\0');
  std::rewind(file);
  written.resize(std::fread(written.data(), 1, written.size(), file));
  std::fclose(file);
  EXPECT_EQ(written, expected);
}

// A file name may hold any bytes; those that are not UTF-8 come out as
// \xHH, and the rest, quotes and control characters included, as they are.
TEST(Json, AnyFileNameGivesAValidDocument) {
  Analysed r("x = y;");
  const std::string name = "a\"b\\c\x01\xE9\xFF\xC3\xA9.c";
  EXPECT_EQ(documentOf(r, name)["file"], "a\"b\\c\x01\\xE9\\xFF\xC3\xA9.c");
}

}  // namespace
}  // namespace aliasclasses
