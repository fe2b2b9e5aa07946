// The JSON document, parsed back: valid whatever the file name, and every
// index in it refers to what it says, for the examples and many programs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "diagnostics_helpers.h"
#include "json_report.h"
#include "random_program.h"
#include "text_escape.h"

namespace aliasclasses {
namespace {

using nlohmann::json;
using testing::Recorded;

std::string textOf(Recorded& r, std::string_view file = "input.c") {
  std::string text;
  TextOut out(text);
  writeJson(r.analysis, r.diagnostics, file, out);
  return text;
}

// The document read back; written as it is made, it must still be laid out
// exactly as dump(2) lays out the whole document.
json documentOf(Recorded& r, std::string_view file = "input.c") {
  const std::string text = textOf(r, file);
  EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(2) + "\n", text);
  return json::parse(text);  // throws on anything that is not valid JSON in UTF-8
}

bool isIndexInto(const json& value, const json& array) {
  return value.is_number_unsigned() && value.get<std::size_t>() < array.size();
}

void checkPositions(const json& o) {
  EXPECT_GE(o.at("line").get<int>(), 1) << o;
  EXPECT_GE(o.at("column").get<int>(), 1) << o;
}

// The paths in set order, and the classes: every path in exactly one, in
// set order, the classes in the order of their first members.
void checkPathsAndClasses(const json& doc, Analysis& a) {
  ASSERT_EQ(doc["paths"].size(), a.setB().size());
  for (std::uint32_t e = 0; e < a.setB().size(); ++e) {
    EXPECT_EQ(doc["paths"][e]["text"], a.setB()[e]);
    checkPositions(doc["paths"][e]);
  }
  std::vector<int> seen(a.setB().size(), 0);
  std::int64_t previousFirst = -1;
  for (const json& c : doc["classes"]) {
    const auto& m = c["members"];
    EXPECT_GT(m[0].get<std::int64_t>(), previousFirst);
    previousFirst = m[0].get<std::int64_t>();
    EXPECT_TRUE(std::is_sorted(m.begin(), m.end()));
    EXPECT_NE(std::find(m.begin(), m.end(), c["representative"]), m.end());
    for (const json& e : m) {
      ++seen.at(e.get<std::size_t>());
      EXPECT_EQ(a.classes().equiv.representativeOf(e.get<std::uint32_t>()),
                c["representative"].get<std::uint32_t>());
    }
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<std::ptrdiff_t>(seen.size()));
}

void checkAssignments(const json& doc, const Analysis& a) {
  std::size_t recorded = 0;
  for (const json& s : doc["assignments"]) {
    checkPositions(s);
    if (!s["recorded"].get<bool>()) {
      EXPECT_EQ(s["effect"], "dropped");
      EXPECT_TRUE(s["number"].is_object());
      continue;
    }
    const AssignRecord& r = a.statements().assignTable().at(recorded++);
    EXPECT_EQ(s["left"]["path"], r.lhs == NONE ? json(nullptr) : json(r.lhs));
    EXPECT_EQ(s["right"]["path"], r.rhs == NONE ? json(nullptr) : json(r.rhs));
    EXPECT_EQ(s["effect"] == "merged", isIndexInto(s["join"], doc["joins"])) << s;
  }
  EXPECT_EQ(recorded, a.statements().assignTable().size());
}

void checkRelationsAndJoins(const json& doc) {
  for (const json& r : doc["relations"]) {
    EXPECT_TRUE(isIndexInto(r["element"], doc["paths"]));
    EXPECT_TRUE(r["target"].is_null() || isIndexInto(r["target"], doc["paths"]));
  }
  for (std::size_t i = 0; i < doc["joins"].size(); ++i) {
    const json& j = doc["joins"][i];
    for (const json& p : j["paths"])
      EXPECT_TRUE(isIndexInto(p, doc["paths"]));
    if (j["cause"] == "assignment") {
      EXPECT_TRUE(isIndexInto(j["assignment"], doc["assignments"]));
      EXPECT_EQ(doc["assignments"][j["assignment"].get<std::size_t>()]["join"], i);
      continue;
    }
    EXPECT_EQ(j["cause"], "carried");
    EXPECT_LT(j["from"].get<std::size_t>(), i);
    for (const json& r : j["relations"])
      EXPECT_TRUE(isIndexInto(r, doc["relations"]));
  }
}

void checkDeclarations(const json& doc) {
  for (const json& v : doc["declarations"]["variables"]) {
    checkPositions(v);
    if (!v.contains("structure")) continue;
    EXPECT_TRUE(v["structure"].is_null() ||
                isIndexInto(v["structure"], doc["declarations"]["structures"]));
  }
  for (const json& s : doc["declarations"]["structures"]) {
    checkPositions(s);
    for (const json& f : s["fields"])
      checkPositions(f);
  }
}

void checkDocument(const std::string& input) {
  Recorded r(input);
  const json doc = documentOf(r);
  EXPECT_EQ(doc["file"], "input.c");
  checkPathsAndClasses(doc, r.analysis);
  checkAssignments(doc, r.analysis);
  checkRelationsAndJoins(doc);
  checkDeclarations(doc);
  ASSERT_EQ(doc["warnings"].size(), r.diagnostics.warnings().size());
  for (const json& w : doc["warnings"])
    checkPositions(w);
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
  Recorded r("");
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
  Recorded r("struct E { };\nstruct E e;\n");
  const json structures = documentOf(r)["declarations"]["structures"];
  ASSERT_EQ(structures.size(), 1u);
  EXPECT_EQ(structures[0]["name"], "E");
  EXPECT_EQ(structures[0]["fields"], json::array());
}

// Written to a file a chunk at a time, the document is the same as in a
// string, for one that spans many chunks.
TEST(Json, ThroughAFileAsInAString) {
  Recorded r(bench::randomProgram(40000, 7));
  const std::string expected = textOf(r);
  ASSERT_GT(expected.size(), 4u << 16);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    TextOut out(file);
    writeJson(r.analysis, r.diagnostics, "input.c", out);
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
  Recorded r("x = y;");
  const std::string name = "a\"b\\c\x01\xE9\xFF\xC3\xA9.c";
  EXPECT_EQ(documentOf(r, name)["file"], "a\"b\\c\x01\\xE9\\xFF\xC3\xA9.c");
}

TEST(TextEscape, ValidUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},      // é € and an emoji
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},      // the last code point
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past it
      {"\xC0\xAF", "\\xC0\\xAF"},                    // an overlong "/"
      {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},           // another
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xE2\x82", "\\xE2\\x82"},                    // cut short
      {"a\x80"
       "b",
       "a\\x80b"},                                     // a lone continuation
      {std::string("\0x", 2), std::string("\0x", 2)},  // NUL is a character
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(validUtf8(in), out);
    EXPECT_EQ(isValidUtf8(in), in == out);
  }
}

// The escapers write a well-formed run as a view of the text itself, so a
// long one is never copied: only a byte that is not UTF-8 makes a piece of
// its own, and no piece cuts a sequence.
TEST(TextEscape, PiecesAreViewsOfTheText) {
  const std::string text =
      "ab\xC3\xA9\xFF"
      "cd\xE2\x82";
  std::vector<std::string> pieces;
  forEachValidUtf8Piece(text, [&](std::string_view piece) {
    const bool inText =
        piece.data() >= text.data() && piece.data() + piece.size() <= text.data() + text.size();
    pieces.push_back((inText ? "view " : "made ") + std::string(piece));
  });
  EXPECT_EQ(pieces, (std::vector<std::string>{"view ab\xC3\xA9", "made \\xFF", "view cd",
                                              "made \\xE2", "made \\x82"}));
}

TEST(TextEscape, GraphvizQuoting) {
  EXPECT_EQ(dotQuoted("p->f"), "\"p->f\"");
  EXPECT_EQ(dotQuoted("&x"), "\"&amp;x\"");
  EXPECT_EQ(dotQuoted("a\"b\\c"), "\"a\\\"b\\\\c\"");
  // Graphviz breaks a label at "\n" and shows a tab as it is; other control bytes show as \xHH.
  EXPECT_EQ(dotQuoted("a\nb\x7F"), "\"a\\nb\\\\x7F\"");
  EXPECT_EQ(dotQuoted("a\tb\rc"), "\"a\tb\\\\x0Dc\"");
  EXPECT_EQ(dotQuoted("\xE9"), "\"\\\\xE9\"");
}

}  // namespace
}  // namespace aliasclasses
