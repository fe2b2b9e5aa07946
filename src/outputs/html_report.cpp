// The HTML page. What it shows is gathered from the analysis and its records
// by one function, htmlpage::gather(); everything after it works on that
// gathering alone. The page is a frame, one JSON block of data and the
// script: the data holds the source once, as the page shows it, with each
// place where an assignment side names a path as offsets into it, and the
// script draws only the lines on screen. The jobs stand in page/: the
// places, the escaping, the script's JSON, the shown source and the data
// blocks; this file writes the markup around them.
#include "outputs/html_report.h"

#include <string>
#include <string_view>

#include "outputs/page/data.h"
#include "outputs/page/escape.h"
#include "outputs/page/places.h"
#include "outputs/page/shown_source.h"
#include "page_assets.h"
#include "text/text_join.h"

namespace aliasclasses {

namespace {

using htmlpage::PageData;

// "12 paths in 5 classes, 3 of more than one path; 2 warnings".
std::string summary(const PageData& page) {
  std::size_t shared = 0;
  const Result& r = page.r;
  for (std::uint32_t c = 0; c < r.classCount(); ++c)
    shared += r.classSize(c) > 1;
  auto count = [](std::size_t n, std::string_view one, std::string_view many) {
    return cat(n, " ", n == 1 ? one : many);
  };
  return cat(count(r.pathCount(), "path", "paths"), " in ",
             count(r.classCount(), "class", "classes"), ", ", shared, " of more than one path; ",
             count(r.warningCount(), "warning", "warnings"));
}

// What the marks of the page mean, under the header: open until the reader
// folds it, which the page remembers (panel.js).
constexpr std::string_view kLegend =
    "<details id=\"legend\" open><summary>Legend</summary><ul>\n"
    "<li>A <b>class</b> is a set of access paths that may name the same storage, for the "
    "assignments join them. <b>Pin</b> a class (click one of its places) to list its members and "
    "the steps from it; <b>why</b> (shift-click a second place) shows the chain of joins that put "
    "the two in one class.</li>\n"
    "<li><span class=\"sample c0\" data-path=\"\">p</span> <span class=\"sample c8\" "
    "data-path=\"\">q</span> A hue with an underline style marks the places of one class: the "
    "paths that may name the same storage. Forty classes have a pair of their own; hover a place "
    "for its class's number, which tells apart those that share one. A path alone in its class "
    "is not coloured.</li>\n"
    "<li>\xE2\x96\xB2 in the margin: a warning on that line; hover it for the message.</li>\n"
    "<li><b>Representative</b>: the member that stands for the class in the report.</li>\n"
    "<li><b>join N</b>: the Nth time two classes became one, by an assignment or carried "
    "along.</li>\n"
    "<li><b>Carried along</b>: a join that follows from an earlier one, for when two paths are "
    "joined, what they point to or hold under one field is joined too.</li>\n"
    "<li>Boxed numbers in the source: the steps of the chain asked for, at the assignments they "
    "go back to.</li>\n"
    "<li>Click a place to pin its class, shift-click another for why the two alias; Tab and "
    "Enter do the same by keyboard, <kbd>n</kbd> and <kbd>p</kbd> go to the next and previous "
    "place of the class, Escape unpins, Ctrl+F finds a path. The address keeps the selection "
    "(#path=&hellip;&amp;with=&hellip;) and each line has one (#L12).</li>\n"
    "</ul></details>\n";

// The source, which the script draws from the data a screen at a time.
constexpr std::string_view kSource =
    "<div class=\"source\" id=\"source\"><noscript><p>The page needs JavaScript to show the "
    "source.</p></noscript></div>\n";

void writeHead(const PageData& page, std::string_view file, TextOut& out) {
  const std::string name = htmlpage::htmlEscaped(file);
  out.put(
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"color-scheme\" content=\"light dark\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src '");
  out.put(kPageScriptHash);
  out.put("'; style-src '");
  out.put(kPageStyleHash);
  out.put("'; base-uri 'none'; form-action 'none'\">\n<title>");
  out.put(name);
  out.put(" \xE2\x80\x94 aliasclasses</title>\n<style>");
  out.put(kPageStyle);
  out.put("</style>\n</head>\n<body>\n<header><h1>aliasclasses <span id=\"file\">");
  out.put(name);
  out.put("</span></h1><p id=\"summary\">");
  out.put(summary(page));
  out.put("</p>\n");
  out.put(kLegend);
  out.put("</header>\n<div class=\"layout\">\n<main>\n");
  out.put(kSource);
}

// The panel the script fills; without the script it says so.
constexpr std::string_view kPanel =
    "<aside id=\"panel\">\n"
    "<section id=\"selection\" aria-live=\"polite\"><h2>Class</h2><div id=\"class\"><p "
    "class=\"hint\">Click a path, "
    "or Tab to it and press Enter, to pin its class; shift-click a second path to see why the two "
    "alias. Escape "
    "unpins.</p><noscript><p>The page needs JavaScript for this.</p></noscript></div></section>\n"
    "<section id=\"why\" aria-live=\"polite\" hidden><h2>Why</h2><div "
    "id=\"chain\"></div></section>\n"
    "<section id=\"warnings\"><h2>Warnings</h2><ul id=\"warning-list\"></ul></section>\n"
    "<section id=\"classes\"><h2>Classes</h2><input id=\"filter\" type=\"search\" "
    "placeholder=\"Find a path\" "
    "aria-label=\"Find a path\" autocomplete=\"off\"><ol id=\"class-list\"></ol></section>\n"
    "</aside>\n";

void writeTail(const PageData& page, std::string_view file, TextOut& out) {
  out.put("</main>\n");
  out.put(kPanel);
  out.put("</div>\n<script type=\"application/json\" id=\"aliasclasses-data\">");
  htmlpage::writeViewData(page, file, out);
  out.put("</script>\n<script type=\"application/json\" id=\"aliasclasses-relations\">");
  htmlpage::writeRelationData(page, out);
  out.put("</script>\n<script type=\"application/json\" id=\"aliasclasses-joins\">");
  htmlpage::writeJoinData(page, out);
  htmlpage::writeWarningBlocks(page, out, [&out](std::size_t k) {
    out.put("</script>\n<script type=\"application/json\" id=\"aliasclasses-warnings-");
    out.put(std::to_string(k));
    out.put("\">");
  });
  out.put("</script>\n<script>");
  out.put(kPageScript);
  out.put("</script>\n</body>\n</html>\n");
}

}  // namespace

void writeHtmlData(const Result& result, std::string_view file, TextOut& out) {
  const PageData page = htmlpage::gather(result);
  htmlpage::ScriptData(out, htmlpage::kScriptStyle).string(summary(page));
  out.put("\n");
  htmlpage::writeViewData(page, file, out);
  out.put("\n");
  htmlpage::writeRelationData(page, out);
  out.put("\n");
  htmlpage::writeJoinData(page, out);
  out.put("\n");
  htmlpage::writeWarningBlocks(page, out, [&out](std::size_t k) {
    if (k > 0) out.put("\n");
  });
  out.put("\n");
}

void writeHtmlView(const Result& result, std::string_view file, TextOut& out) {
  // No relations are written, and the result need not have kept them.
  const PageData page{result, 0, htmlpage::lastPlaceLine(result)};
  htmlpage::ScriptData(out, htmlpage::kScriptStyle).string(summary(page));
  out.put("\n");
  htmlpage::writeViewData(page, file, out, true);
  out.put("\n");
  htmlpage::writeWarningBlocks(page, out, [&out](std::size_t k) {
    if (k > 0) out.put("\n");
  });
  out.put("\n");
  htmlpage::writeBinaryPlaces(page, out);
}

// Neither part needs the last line of a place, which gather() looks for.
void writeHtmlParts(const Result& result, TextOut& out) {
  const PageData page{result, result.labelCount(), 0};
  htmlpage::writeRelationData(page, out);
  out.put("\n");
  htmlpage::writeJoinData(page, out);
  out.put("\n");
}

void writeHtml(const Result& result, std::string_view file, TextOut& out) {
  const PageData page = htmlpage::gather(result);
  writeHead(page, file, out);
  writeTail(page, file, out);
}

}  // namespace aliasclasses
