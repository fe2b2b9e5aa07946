// The rules of the page and of the playground's data (fuzz/page_checks.h),
// which the page's and the module's fuzz targets check: on every seed and
// example under file names that need escaping, and each rule against a
// page that breaks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "page_checks.h"

namespace aliasclasses::checks {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<fs::path> corpus() {
  std::vector<fs::path> all;
  for (const char* dir : {ALIASCLASSES_SEEDS, ALIASCLASSES_EXAMPLES})
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".c") all.push_back(entry.path());
  std::sort(all.begin(), all.end());
  return all;
}

// Names that the page must escape in its blocks: markup, an entity, the line
// separators, a bidirectional and a C1 control, bytes that are no UTF-8.
const std::string kNames[] = {
    "plain.c", "</script><!--&amp;.c", "a\xE2\x80\xA8z\xE2\x80\xA9.c", "gnp.\xE2\x80\xAE" "exe.c",
    "x\xC2\x85y\x01.c", "\xFF\xFE.c", ""};

TEST(PageRules, HoldOnTheCorpusUnderAwkwardNames) {
  for (const fs::path& path : corpus()) {
    const std::string program = contentOf(path);
    for (const std::string& name : kNames) {
      EXPECT_EQ(brokenPageRule(program, name), "") << path << " as " << name;
      EXPECT_EQ(brokenModuleRule(program, name), "") << path << " as " << name;
    }
  }
}

// The data of "int *p, x; p = &x;" as the page writes it, and altered in
// each way a rule forbids.
TEST(PageRules, EachRuleCanFail) {
  const std::string open = "<script type=\"application/json\" id=\"aliasclasses-data\">";
  const auto withData = [&](const std::string& data) {
    return open + data + "</script><script type=\"application/json\" id=\"aliasclasses-relations\">[]"
           "</script><script type=\"application/json\" id=\"aliasclasses-joins\">[]</script>"
           "<script type=\"application/json\" id=\"aliasclasses-warnings-0\">[]</script>";
  };
  const std::string document =
      R"({"paths":["p","x","&x"],"assignments":[{"left":{"path":0,"line":2},"right":{"path":2,"line":2}}]})";
  const std::string good =
      R"({"paths":["p","x","\u0026x"],"source":"int *p, x;\np = \u0026x;\n","places":"11,,,3,,2,"})";
  const std::pair<std::string, std::string> cases[] = {
      {withData(good), ""},
      {withData(R"({"paths":["<"]})"), "aliasclasses-data: a raw '<'"},
      {withData(R"({"paths":["&"]})"), "aliasclasses-data: a raw '&'"},
      {withData("{\"paths\":[\"\xE2\x80\xA8\"]}"), "aliasclasses-data: a raw U+2028"},
      {withData("{\"paths\":["), "aliasclasses-data: not JSON"},
      {open + good + "</script>", "aliasclasses-relations: the block is missing"},
      {withData(R"({"paths":["p","x"],"source":"","places":""})"),
       "the page's paths are not the document's"},
      // The place of "&x" moved to the first line.
      {withData(R"({"paths":["p","x","\u0026x"],"source":"int *p, x;\np = \u0026x;\n","places":",,2,11,,-2,"})"),
       "no place for path 2 on line 2"},
  };
  for (const auto& [made, rule] : cases) EXPECT_EQ(brokenPageRuleOf(made, document), rule) << made;
}

TEST(ModuleRules, EachRuleCanFail) {
  const std::string page =
      "<p id=\"summary\">s</p><script type=\"application/json\" id=\"aliasclasses-data\">{}</script>"
      "<script type=\"application/json\" id=\"aliasclasses-relations\">[1]</script>"
      "<script type=\"application/json\" id=\"aliasclasses-joins\">[2]</script>"
      "<script type=\"application/json\" id=\"aliasclasses-warnings-0\">[3]</script>"
      "<script type=\"application/json\" id=\"aliasclasses-warnings-1\">[4]</script>";
  const std::pair<std::string, std::string> cases[] = {
      {"\"s\"\n{}\n[1]\n[2]\n[3]\n[4]\n", ""},
      {"{}\n[1]\n[2]\n[3]\n[4]\n", "the summary line is no JSON string"},
      {"\"s\"\n{}\n[2]\n[1]\n[3]\n[4]\n", "aliasclasses-relations: the data line is not the page's block"},
      {"\"s\"\n{}\n[1]\n[2]\n[3]", "aliasclasses-warnings-0: the data line is not the page's block"},
      {"\"s\"\n{}\n[1]\n[2]\n[3]\n[4]", "more after the page's blocks"},
      {"\"s\"\n{}\n[1]\n[2]\n[3]\n[4]\nmore", "more after the page's blocks"},
      {"", "no summary line"},
  };
  for (const auto& [lines, rule] : cases) EXPECT_EQ(brokenModuleRuleOf(page, lines), rule) << lines;
}

}  // namespace
}  // namespace aliasclasses::checks
