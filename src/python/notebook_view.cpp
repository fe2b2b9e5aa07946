// The notebook's view of a result: a static coloured source and the page.
#include "python/notebook_view.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "outputs/extent.h"
#include "text/text_escape.h"
#include "text/text_join.h"
#include "text/text_out.h"

namespace aliasclasses {

namespace {

// The page's forty marks, in its light scheme: eight hues (colour-blind
// safe) by five underline styles; classes take them largest first.
constexpr const char* kHues[] = {"#0072b2", "#b34800", "#007858", "#a8407e",
                                 "#8c6500", "#6a3fb5", "#6e6a00", "#4d4d4d"};
constexpr const char* kUnderlines[] = {"solid", "dashed", "dotted", "double", "wavy"};
constexpr std::uint32_t kMarks = 40;

// The mark of each class, kNone for a class of one path: the classes of
// more than one path in order of size, largest first (the earlier first
// among equals), take the marks in turn.
std::vector<std::uint32_t> marks(const Result& r) {
  std::vector<std::uint32_t> order;
  for (std::uint32_t c = 0; c < r.classCount(); ++c)
    if (r.classSize(c) > 1) order.push_back(c);
  std::stable_sort(order.begin(), order.end(), [&r](std::uint32_t p, std::uint32_t q) {
    return r.classSize(p) > r.classSize(q);
  });
  std::vector<std::uint32_t> mark(r.classCount(), kNone);
  for (std::uint32_t i = 0; i < order.size(); ++i) mark[order[i]] = i % kMarks;
  return mark;
}

// A place of a path on an assignment's side: its bytes in the input.
struct Span {
  std::uint32_t begin, end, path;
};

// The places of the recorded assignments' sides that are paths, in input
// order, none overlapping the one before; each ends with its line at most.
std::vector<Span> places(const Result& r) {
  const std::string_view input = r.input();
  std::vector<Span> out;
  std::uint32_t last = 0;
  const auto add = [&](const Result::Side& side) {
    if (side.path == kNone || side.at < last) return;
    const std::size_t lineEnd = std::min(input.find('\n', side.at), input.size());
    const std::size_t length = sideLength(input.substr(0, lineEnd), side.at, r.path(side.path));
    if (length == 0) return;
    last = static_cast<std::uint32_t>(side.at + length);
    out.push_back({side.at, last, side.path});
  };
  for (std::size_t i = 0; i < r.assignmentCount(); ++i) {
    const Result::Assignment a = r.assignment(i);
    if (!a.recorded) continue;
    add(a.left);
    add(a.right);
  }
  return out;
}

// Text for HTML: valid UTF-8 (each byte that is none as \xHH), its
// markup characters as entities.
void putHtml(std::string_view text, TextOut& out) {
  for (const char ch : validUtf8(text)) {
    switch (ch) {
      case '&': out.put("&amp;"); break;
      case '<': out.put("&lt;"); break;
      case '>': out.put("&gt;"); break;
      case '"': out.put("&quot;"); break;
      default: out.put(std::string_view(&ch, 1));
    }
  }
}

void putSource(const Result& r, TextOut& out) {
  const std::vector<std::uint32_t> mark = marks(r);
  const std::string_view input = r.input();
  out.put("<pre style=\"font-family:monospace;line-height:1.6;white-space:pre-wrap\">");
  std::uint32_t at = 0;
  for (const Span& s : places(r)) {
    putHtml(input.substr(at, s.begin - at), out);
    const std::uint32_t c = r.classOf(s.path);
    if (mark[c] == kNone) {
      putHtml(input.substr(s.begin, s.end - s.begin), out);
    } else {
      const char* hue = kHues[mark[c] % 8];
      out.put(cat("<span title=\"class ", c + 1, "\" style=\"color:", hue,
                  ";text-decoration:underline ", kUnderlines[mark[c] / 8], " ", hue,
                  ";text-decoration-thickness:2px;text-underline-offset:3px\">"));
      putHtml(input.substr(s.begin, s.end - s.begin), out);
      out.put("</span>");
    }
    at = s.end;
  }
  putHtml(input.substr(at), out);
  out.put("</pre>\n");
}

}  // namespace

std::string notebookView(const Result& r, std::string_view file) {
  std::string page;
  {
    TextOut out(page);
    writeHtml(r, file, out);
  }
  std::string view;
  TextOut out(view);
  out.put("<div class=\"aliasclasses-result\">\n");
  putSource(r, out);
  out.put("<details><summary>The page: pin a class, ask why two paths alias</summary>\n"
          "<iframe sandbox=\"allow-scripts\" title=\"aliasclasses ");
  putHtml(file, out);
  out.put("\" style=\"width:100%;height:40em;border:1px solid #d6d6d0\" srcdoc=\"");
  putHtml(page, out);
  out.put("\"></iframe>\n</details>\n</div>\n");
  return view;
}

}  // namespace aliasclasses
