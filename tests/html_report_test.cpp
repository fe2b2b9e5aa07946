// The --html page on small inputs: every place where an assignment side
// names a path covers its text in the source the data holds; the data
// blocks hold the paths, the classes and the relations; and no text from
// the input or the file name becomes markup. (The marks the classes take,
// drawn by the page's script, are checked in the browser.)
#include "outputs/html_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "diagnostics_helpers.h"
#include "outputs/json_report.h"

namespace aliasclasses {
namespace {

using nlohmann::json;
using testing::htmlOf;
using testing::writtenFor;

// The text between `open` and the next `close` after it.
std::string between(const std::string& page, const std::string& open, const std::string& close) {
  const std::size_t start = page.find(open);
  if (start == std::string::npos) return "";
  const std::size_t from = start + open.size();
  return page.substr(from, page.find(close, from) - from);
}

// One of the page's data blocks: "data", "relations", "joins" or
// "warnings-0" (and as many more warning blocks as the page has).
json dataOf(const std::string& page, const std::string& block = "data") {
  return json::parse(between(
      page, "<script type=\"application/json\" id=\"aliasclasses-" + block + "\">", "</script>"));
}

struct Place {
  std::string path;  // the path it names; for a later line of a split side, "part of " and it
  std::string text;  // what it covers of the source as the page shows it
  bool operator==(const Place&) const = default;
};
void PrintTo(const Place& p, std::ostream* os) { *os << "{'" << p.path << "' '" << p.text << "'}"; }

// The numbers of one of the page's strings of them: each followed by a
// comma, an empty one 0.
std::vector<long long> numbersOf(const std::string& list) {
  std::vector<long long> numbers;
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t comma = list.find(',', at);
    numbers.push_back(comma == at ? 0 : std::stoll(list.substr(at, comma - at)));
    at = comma + 1;
  }
  return numbers;
}

// The places of the page's data, each with the text it covers of the
// source the data holds: a place is its distance from the end of the one
// before (a later part of a split side -1 - distance), its length less
// that of its path's text, and its path less the place before's.
std::vector<Place> placesOf(const json& data) {
  const std::string source = data["source"];
  const std::vector<long long> numbers = numbersOf(data["places"]);
  std::vector<Place> places;
  std::size_t end = 0;
  long long path = 0;
  for (std::size_t k = 0; k + 2 < numbers.size(); k += 3) {
    const bool part = numbers[k] < 0;
    path += numbers[k + 2];
    const std::string name = data["paths"][static_cast<std::size_t>(path)];
    const std::size_t start = end + static_cast<std::size_t>(part ? -1 - numbers[k] : numbers[k]);
    end = start + name.size() + static_cast<std::size_t>(numbers[k + 1]);
    places.push_back({part ? "part of " + name : name, source.substr(start, end - start)});
  }
  EXPECT_EQ(places.size(), data["placeCount"].get<std::size_t>());
  return places;
}

TEST(HtmlReport, EveryPlaceOfAPathIsMarkedOverItsText) {
  const struct {
    const char* source;
    std::vector<Place> places;
  } cases[] = {
      {"int *p, *q, x;\np = &x;\nq = p;\n*q = x;\n",
       {{"p", "p"}, {"&x", "&x"}, {"q", "q"}, {"p", "p"}, {"*q", "*q"}, {"x", "x"}}},
      // A side spelt apart covers all of its text; a side of no path has no place.
      {"struct S { int f; } s;\nint a;\ns . f = a;\na = 5;\nb = x*y;\n",
       {{"s.f", "s . f"}, {"a", "a"}, {"b", "b"}}},
      // A side split over lines has a part on each line it covers.
      {"int x, *q;\nq = &\nx;\n", {{"q", "q"}, {"&x", "&"}, {"part of &x", "x"}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    const json data = dataOf(htmlOf(c.source));
    EXPECT_EQ(placesOf(data), c.places) << c.source;
    EXPECT_EQ(data["source"], c.source) << "the page shows the source as it is";
  }
}

TEST(HtmlReport, TheDataHoldsThePathsClassesAndWarnings) {
  const std::string page = htmlOf("int *p, x;\np = &x;\nx = 5;\n", "small.c");
  const json data = dataOf(page), relations = dataOf(page, "relations");
  EXPECT_EQ(data["file"], "small.c");
  EXPECT_EQ(data["paths"], json({"p", "x", "&x"}));
  EXPECT_EQ(data["classes"], json::parse("[[0, 2], [1]]"));
  // Representatives as differences from the one before: 2, then 1.
  EXPECT_EQ(numbersOf(data["representatives"]), (std::vector<long long>{2, -1}));
  // &x's "*" is x: element 2, label 0, target 2 - 1.
  EXPECT_EQ(numbersOf(relations["relations"]), (std::vector<long long>{2, 0, -1}));
  EXPECT_EQ(relations["labels"], json({"*"}));
  const json warnings = dataOf(page, "warnings-0");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0][0], 3);
  EXPECT_EQ(warnings[0][1], 5);
  EXPECT_FALSE(data.contains("warnings"));
  EXPECT_EQ(page.find("aliasclasses-warnings-1"), std::string::npos);
}

// Markup in the source, in a path's neighbourhood and in the file name
// stays text: the page has its own four data blocks and script and no
// other element from the input, and the data reads back as the name.
TEST(HtmlReport, HostileTextNeverBecomesMarkup) {
  const std::string name = "<script>alert(1)</script>&\"'\xE9.c";
  const std::string source =
      "/* </script><b id=x>'\"&</b> */ p = &x;\n</pre><img src=a onerror=b> q = p;\n"
      "\xE2\x80\xA8 r = q; /* \x01\x7F */\n";
  const std::string page = htmlOf(source, name);
  for (const char* markup : {"<b id", "<img", "</pre><img", "alert(1)</script>"})
    EXPECT_EQ(page.find(markup), std::string::npos) << markup;
  std::size_t scripts = 0;
  for (std::size_t at = 0; (at = page.find("</script>", at)) != std::string::npos; ++at)
    ++scripts;
  EXPECT_EQ(scripts, 5u);
  EXPECT_EQ(dataOf(page)["file"], "<script>alert(1)</script>&\"'\\xE9.c");
  EXPECT_EQ(between(page, "<title>", " \xE2\x80\x94"),
            "&lt;script&gt;alert(1)&lt;/script&gt;&amp;&quot;&#39;\\xE9.c");
  // The source reads back as it is, but for the control bytes, shown as \xHH.
  std::string shown = source;
  shown.replace(shown.find('\x01'), 2, "\\x01\\x7F");
  EXPECT_EQ(dataOf(page)["source"], shown);
}

// A flood of warnings: the list has the first of them by position with
// their messages, as the JSON document words them, and the data says how
// many it leaves out in the language server's words; the margin still
// has every line that warns. So the page stays a few times its input.
TEST(HtmlReport, AFloodOfWarningsKeepsEveryLineAndListsTheFirst) {
  std::string source = "int x;\n";
  for (int line = 2; line <= 30000; ++line)
    source += line % 3 == 0 ? "*/ */\n" : "x = 1;\n";  // two warnings, or one
  const std::string page = htmlOf(source);
  const json data = dataOf(page), listed = dataOf(page, "warnings-0");
  const json all = json::parse(writtenFor(source, "input.c", kJsonKeeps, writeJson))["warnings"];
  ASSERT_GT(all.size(), 30000u);
  ASSERT_EQ(listed.size(), 1000u);
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i][0], all[i]["line"]) << i;
    EXPECT_EQ(listed[i][1], all[i]["column"]) << i;
    EXPECT_EQ(listed[i][2], all[i]["message"]) << i;
    EXPECT_EQ(listed[i][3], all[i]["kind"]) << i;
  }
  EXPECT_EQ(data["warningsLeftOut"],
            std::to_string(all.size() - 1000) +
                " more warnings are not shown here (the first 1000 by position are): "
                "aliasclasses -W FILE lists them all");
  EXPECT_EQ(data["leftOutHere"],
            "more warnings on this line are not listed here: aliasclasses -W FILE lists them all");
  // The lines of the rest, each once, as gaps from the one before.
  std::vector<int> expected, lines;
  for (std::size_t i = 1000; i < all.size(); ++i)
    if (expected.empty() || expected.back() != all[i]["line"]) expected.push_back(all[i]["line"]);
  const std::string gaps = data["leftOutLines"];
  for (std::size_t at = 0, comma; (comma = gaps.find(',', at)) != std::string::npos; at = comma + 1)
    lines.push_back((lines.empty() ? 0 : lines.back()) + std::stoi(gaps.substr(at, comma - at)));
  EXPECT_EQ(lines, expected);
  // Beyond the page of an empty input (its style and script), at most six
  // times the input: worded in full, these warnings take some 25 times.
  EXPECT_LT(page.size() - htmlOf("").size(), 6 * source.size());
}

// As many warnings as the list shows: all of them, and nothing said of more.
TEST(HtmlReport, AsManyWarningsAsTheListShowsAreAllListed) {
  std::string source = "int x;\n";
  for (int k = 0; k < 1000; ++k) source += "x = 1;\n";
  const std::string page = htmlOf(source);
  EXPECT_EQ(dataOf(page, "warnings-0").size(), 1000u);
  for (const char* key : {"warningsLeftOut", "leftOutHere", "leftOutLines"})
    EXPECT_FALSE(dataOf(page).contains(key)) << key;
}

// The page's data for a host that draws the page itself: a line for the
// summary and one for each of the page's four blocks, byte for byte, on a
// source with markup, control bytes, a line separator and a warning in it.
TEST(HtmlReport, TheDataAloneIsThePagesBlocksALineEach) {
  const std::string source = "int *p, x;\np = &x; /* </script> \x01 \xE2\x80\xA8 */\nx = 5;\n";
  const std::string page = htmlOf(source, "small.c");
  const std::string alone = writtenFor(source, "small.c", kHtmlKeeps, writeHtmlData);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = alone.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(alone.substr(at, end - at));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(json::parse(lines[0]), between(page, "<p id=\"summary\">", "</p>"));
  EXPECT_EQ(json::parse(lines[0]), "3 paths in 2 classes, 1 of more than one path; 1 warning");
  const char* blocks[] = {"data", "relations", "joins", "warnings-0"};
  for (int k = 0; k < 4; ++k) {
    const std::string id = blocks[k];
    EXPECT_EQ(lines[k + 1],
              between(page, "<script type=\"application/json\" id=\"aliasclasses-" + id + "\">",
                      "</script>"))
        << id;
  }
  EXPECT_EQ(json::parse(lines[1])["file"], "small.c");
}

}  // namespace
}  // namespace aliasclasses
