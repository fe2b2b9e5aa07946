// The notebook's view of a result: a static coloured source and the page.
#include "python/notebook_view.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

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

// A mark: the bytes of a place of a path on an assignment's side.
struct Span {
  std::uint32_t begin, end, path;
};

// The result's places, as the page marks them: a part of each on every
// line it stands on; none empty.
std::vector<Span> places(const Result& r) {
  std::vector<Span> out;
  for (const PlaceId i : r.places()) {
    const PathId path = r.place(i).path;
    for (const Result::Span part : r.placeParts(i))
      if (part.end > part.start) out.push_back({part.start, part.end, path});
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
