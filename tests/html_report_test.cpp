// The --html page on small inputs: every place where an assignment side
// names a path is marked with that path and covers its text; the classes of
// more than one path take marks by size; the data block holds the paths and
// the classes; and no text from the input or the file name becomes markup.
#include "html_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <vector>

#include "diagnostics_helpers.h"

namespace aliasclasses {
namespace {

using nlohmann::json;
using testing::htmlOf;

std::string unescaped(std::string text) {
  static const std::pair<std::string, std::string> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, ch] : kEntities)
    for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += ch.size())
      text.replace(at, entity.size(), ch);
  return text;
}

// The text between `open` and the next `close` after it.
std::string between(const std::string& page, const std::string& open, const std::string& close) {
  const std::size_t start = page.find(open);
  if (start == std::string::npos) return "";
  const std::size_t from = start + open.size();
  return page.substr(from, page.find(close, from) - from);
}

struct Place {
  std::string mark;  // the class attribute's value, or empty
  std::string path;  // data-path, unescaped
  std::string text;  // what the element covers, unescaped
  bool operator==(const Place&) const = default;
};
void PrintTo(const Place& p, std::ostream* os) {
  *os << "{" << p.mark << " '" << p.path << "' '" << p.text << "'}";
}

// The marked places of the source, and the source as the page shows it
// without its elements.
struct Source {
  std::vector<Place> places;
  std::string text;
};

Source sourceOf(const std::string& page) {
  static const std::regex kElement(
      R"re(<span(?: class="(c\d+)")? data-path="([^"]*)">([^<]*)</span>|<span class="warn"[^>]*></span>)re");
  const std::string code = between(page, "<pre class=\"code\">\n", "</pre>");
  Source s;
  std::size_t done = 0;
  for (std::sregex_iterator m(code.begin(), code.end(), kElement), end; m != end; ++m) {
    s.text += code.substr(done, m->position() - done);
    done = m->position() + m->length();
    if (!(*m)[2].matched) continue;
    s.places.push_back({(*m)[1], unescaped((*m)[2]), unescaped((*m)[3])});
    s.text += (*m)[3];
  }
  s.text = unescaped(s.text + code.substr(done));
  return s;
}

json dataOf(const std::string& page) {
  return json::parse(
      between(page, "<script type=\"application/json\" id=\"aliasclasses-data\">", "</script>"));
}

TEST(HtmlReport, EveryPlaceOfAPathIsMarkedOverItsText) {
  const struct {
    const char* source;
    std::vector<Place> places;
  } cases[] = {
      {"int *p, *q, x;\np = &x;\nq = p;\n*q = x;\n",
       {{"c0", "p", "p"},
        {"c0", "&x", "&x"},
        {"c0", "q", "q"},
        {"c0", "p", "p"},
        {"c1", "*q", "*q"},
        {"c1", "x", "x"}}},
      // A side spelt apart covers all of its text; a side of no path has no place.
      {"struct S { int f; } s;\nint a;\ns . f = a;\na = 5;\nb = x*y;\n",
       {{"c0", "s.f", "s . f"}, {"c0", "a", "a"}, {"", "b", "b"}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    const Source s = sourceOf(htmlOf(c.source));
    EXPECT_EQ(s.places, c.places) << c.source;
    EXPECT_EQ(s.text, c.source) << "the page shows the source as it is";
  }
}

// {c, d, e} is the largest class and takes the first mark; {a, b} and
// {f, g}, of one size, take theirs in report order; {h} takes none.
TEST(HtmlReport, ClassesOfMoreThanOnePathTakeMarksBySize) {
  const Source s = sourceOf(htmlOf("a = b;\nc = d;\nc = e;\nf = g;\nh = x*y;\n"));
  std::vector<std::pair<std::string, std::string>> marks;
  for (const Place& p : s.places)
    marks.emplace_back(p.path, p.mark);
  EXPECT_EQ(marks, (std::vector<std::pair<std::string, std::string>>{{"a", "c1"},
                                                                     {"b", "c1"},
                                                                     {"c", "c0"},
                                                                     {"d", "c0"},
                                                                     {"c", "c0"},
                                                                     {"e", "c0"},
                                                                     {"f", "c2"},
                                                                     {"g", "c2"},
                                                                     {"h", ""}}));
}

TEST(HtmlReport, TheDataHoldsThePathsClassesAndWarnings) {
  const json data = dataOf(htmlOf("int *p, x;\np = &x;\nx = 5;\n", "small.c"));
  EXPECT_EQ(data["file"], "small.c");
  EXPECT_EQ(data["paths"], json({"p", "x", "&x"}));
  EXPECT_EQ(data["classes"], json::parse("[[0, 2], [1]]"));
  EXPECT_EQ(data["representatives"], json::parse("[2, 1]"));
  EXPECT_EQ(data["relations"], json::parse("[2, 0, 1]"));  // &x's "*" is x
  EXPECT_EQ(data["labels"], json({"*"}));
  ASSERT_EQ(data["warnings"].size(), 1u);
  EXPECT_EQ(data["warnings"][0][0], 3);
  EXPECT_EQ(data["warnings"][0][1], 5);
}

// Markup in the source, in a path's neighbourhood and in the file name
// stays text: the page has its own two scripts and no other element from
// the input, and the data reads back as the name.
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
  EXPECT_EQ(scripts, 2u);
  EXPECT_EQ(dataOf(page)["file"], "<script>alert(1)</script>&\"'\\xE9.c");
  EXPECT_EQ(between(page, "<title>", " \xE2\x80\x94"),
            "&lt;script&gt;alert(1)&lt;/script&gt;&amp;&quot;&#39;\\xE9.c");
  // The source reads back as it is, but for the control bytes, shown as \xHH.
  std::string shown = source;
  shown.replace(shown.find('\x01'), 2, "\\x01\\x7F");
  EXPECT_EQ(sourceOf(page).text, shown);
}

}  // namespace
}  // namespace aliasclasses
