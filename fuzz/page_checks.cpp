// The page's rules, read from the page as written.
#include "page_checks.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "aliasclasses/analysis.h"
#include "outputs/html_report.h"
#include "outputs/json_report.h"
#include "text/text_out.h"

namespace aliasclasses::checks {

namespace {

using nlohmann::json;

// The blocks every page has; the warnings may take more blocks after the
// first ("aliasclasses-warnings-1", ...).
constexpr std::string_view kBlocks[] = {"aliasclasses-data", "aliasclasses-relations",
                                        "aliasclasses-joins", "aliasclasses-warnings-0"};

// Each call runs an analysis of its own, so two outputs that agree do so across separate runs.
// `write` is a plain function pointer: a lambda passed here can capture nothing.
std::string written(std::string_view input, unsigned keep,
                    void (*write)(const Result&, std::string_view, TextOut&), std::string_view file) {
  Request what;
  what.keep = keep;
  const Result r = analyse(std::string(input), what);
  std::string out;
  {
    TextOut to(out);
    write(r, file, to);
  }
  return out;
}

// The text of the page's block `id`, or nothing when it is not there.
bool blockOf(std::string_view page, std::string_view id, std::string_view& text) {
  // The closing quote is part of the match, so that "aliasclasses-warnings-1" does not find
  // "aliasclasses-warnings-10".
  const std::string open = "<script type=\"application/json\" id=\"" + std::string(id) + "\">";
  const std::size_t start = page.find(open);
  if (start == std::string_view::npos) return false;
  const std::size_t from = start + open.size(), end = page.find("</script>", from);
  if (end == std::string_view::npos) return false;
  text = page.substr(from, end - from);
  return true;
}

// Names the first kind found in the order tested, not the one that stands first in the text.
std::string rawCharacterIn(std::string_view text) {
  if (text.find('<') != std::string_view::npos) return "a raw '<'";
  if (text.find('&') != std::string_view::npos) return "a raw '&'";
  if (text.find("\xE2\x80\xA8") != std::string_view::npos) return "a raw U+2028";
  if (text.find("\xE2\x80\xA9") != std::string_view::npos) return "a raw U+2029";
  return {};
}

// The line (from 1) of each place that begins a side, with its path: the
// places are the gap from the place before, the length less that of the
// path's text, and the path's difference from the place before's, in the
// UTF-16 units of the shown source; a part on a later line has the gap as
// -1 - gap.
std::multiset<std::pair<long long, long long>> pagePlaces(const json& data) {
  const std::string source = data["source"].get<std::string>();
  // Where each line begins, in UTF-16 units: "ab\nc" gives {0, 3}.
  std::vector<std::uint64_t> lineStarts = {0};
  std::uint64_t units = 0;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(source[i]);
    // Continuation bytes were counted with their lead byte. A lead byte from 0xF0 begins a
    // four-byte character, which UTF-16 writes as two units.
    if ((b & 0xC0) == 0x80) continue;
    units += b >= 0xF0 ? 2 : 1;
    if (source[i] == '\n') lineStarts.push_back(units);
  }
  std::multiset<std::pair<long long, long long>> places;
  const std::string list = data["places"].get<std::string>();
  std::vector<long long> numbers;
  long long v = 0, sign = 1;
  for (const char c : list) {
    // A number is stored when its comma comes, so "3,-1,0," gives 3, -1 and 0.
    if (c == ',') {
      numbers.push_back(sign * v);
      v = 0, sign = 1;
    } else if (c == '-') {
      sign = -1;
    } else {
      v = v * 10 + (c - '0');
    }
  }
  std::uint64_t end = 0;
  long long path = 0;
  for (std::size_t i = 0; i + 2 < numbers.size(); i += 3) {
    // Writing the gap as -1 - gap keeps even a gap of 0 negative: -1 is a part with gap 0, -5 one
    // with gap 4.
    const bool part = numbers[i] < 0;
    path += numbers[i + 2];
    // A path number out of range ends the reading, since the text's length is needed for every
    // later offset; the places read so far are still returned.
    if (path < 0 || static_cast<std::size_t>(path) >= data["paths"].size()) break;
    const std::uint64_t start = end + static_cast<std::uint64_t>(part ? -1 - numbers[i] : numbers[i]);
    // With `end` at 10, a gap of 2, a path text of 2 bytes and a difference of 1, the place starts
    // at 12 and ends at 15. A negative difference wraps when made unsigned, and the sum wraps
    // back: -1 gives 13.
    end = start + data["paths"][static_cast<std::size_t>(path)].get_ref<const std::string&>().size() +
          static_cast<std::uint64_t>(numbers[i + 1]);
    // A part is no new side, but `end` and `path` must already have moved past it, as the next
    // numbers count from there.
    if (part) continue;
    const auto line = std::upper_bound(lineStarts.begin(), lineStarts.end(), start) - lineStarts.begin();
    places.emplace(path, line);
  }
  return places;
}

// Looks one way only: each side with a path needs a place, while places that match no side are not
// reported.
std::string missingPlace(const json& data, const json& doc) {
  if (data["paths"].size() != doc["paths"].size()) return "the page's paths are not the document's";
  const auto places = pagePlaces(data);
  for (const json& a : doc["assignments"])
    for (const char* side : {"left", "right"}) {
      const json& s = a[side];
      if (!s.is_object() || !s.contains("path") || s["path"].is_null()) continue;
      const std::pair<long long, long long> place{s["path"].get<long long>(), s["line"].get<long long>()};
      if (!places.contains(place))
        return "no place for path " + std::to_string(place.first) + " on line " +
               std::to_string(place.second);
    }
  return {};
}

}  // namespace

std::string brokenPageRule(std::string_view input, std::string_view file) {
  return brokenPageRuleOf(written(input, kHtmlKeeps, writeHtml, file),
                          written(input, kJsonKeeps, writeJson, file));
}

std::string brokenPageRuleOf(std::string_view page, std::string_view document) {
  json data;
  for (const std::string_view id : kBlocks) {
    std::string_view text;
    if (!blockOf(page, id, text)) return std::string(id) + ": the block is missing";
    // This must read the raw text: once parsed, an escaped character and a raw one are the same.
    if (std::string raw = rawCharacterIn(text); !raw.empty()) return std::string(id) + ": " + raw;
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return std::string(id) + ": not JSON";
    // Only the first block is kept, as missingPlace needs just its source, paths and places.
    if (id == kBlocks[0]) data = std::move(parsed);
  }
  const json doc = json::parse(document, nullptr, false);
  if (doc.is_discarded()) return "the --json document is not JSON";
  return missingPlace(data, doc);
}

// The editor's view and its parts, each from an analysis of its own, say
// what the page's data says: its summary, paths, classes and warnings, its
// relations and joins byte for byte (so the paths are numbered alike), and
// as many places.
std::string brokenViewRule(std::string_view input, std::string_view file, std::string_view lines) {
  const std::string written_view = written(input, kHtmlViewKeeps, writeHtmlView, file);
  const std::string parts = written(
      input, kHtmlPartsKeeps,
      [](const Result& r, std::string_view, TextOut& out) { writeHtmlParts(r, out); }, file);
  // The view's lines, then its places, 12 bytes each, then their number.
  std::string_view view = written_view;
  if (view.size() < 4) return "the view has no number of places";
  std::uint32_t count = 0;
  // The number is little-endian: the bytes 2C 01 00 00 give 300.
  for (std::size_t b = 0; b < 4; ++b)
    count |= std::uint32_t{static_cast<std::uint8_t>(view[view.size() - 4 + b])} << (8 * b);
  // The product is taken in 64 bits, so that a large count cannot wrap and pass the test; the
  // removal below relies on it.
  if (view.size() < 4 + std::uint64_t{12} * count) return "the view is shorter than its places";
  view.remove_suffix(4 + std::size_t{12} * count);
  std::vector<std::string_view> page, own;
  for (auto [text, into] : {std::pair{lines, &page}, std::pair{view, &own}}) {
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string_view::npos;
         at = end + 1)
      into->push_back(text.substr(at, end - at));
  }
  // The page's lines are summary, data, relations, joins, then warnings; the view's lack relations
  // and joins, so 6 lines face 4. The lines taken by index below rest on this test.
  if (page.size() < 5 || own.size() != page.size() - 2) return "the view has not the page's lines";
  if (own[0] != page[0]) return "the view's summary is not the page's";
  if (!std::equal(own.begin() + 2, own.end(), page.begin() + 4))
    return "the view's warnings are not the page's";
  if (parts != std::string(page[2]) + "\n" + std::string(page[3]) + "\n")
    return "the parts are not the page's relations and joins";
  // These are compared key by key, not byte for byte, because the view leaves out the source and
  // places.
  json data = json::parse(page[1]), shown = json::parse(own[1]);
  if (shown.contains("source") || shown.contains("places")) return "the view holds the source or places";
  for (const char* key : {"file", "paths", "lines", "classes", "representatives"})
    if (data[key] != shown[key]) return std::string("the view's ") + key + " is not the page's";
  if (data["placeCount"] != count) return "the view has not the page's places";
  return {};
}

std::string brokenModuleRule(std::string_view input, std::string_view file) {
  const std::string lines = written(input, kHtmlKeeps, writeHtmlData, file);
  const std::string page = written(input, kHtmlKeeps, writeHtml, file);
  // The lines are matched with the page first, and only lines that pass go on to brokenViewRule,
  // which takes them by index.
  if (std::string broken = brokenModuleRuleOf(page, lines); !broken.empty()) return broken;
  return brokenViewRule(input, file, lines);
}

std::string brokenModuleRuleOf(std::string_view page, std::string_view lines) {
  // `rest` is what is not yet matched: each step takes one line and its newline off the front.
  std::string_view rest = lines;
  const std::size_t first = rest.find('\n');
  if (first == std::string_view::npos) return "no summary line";
  const json summary = json::parse(rest.substr(0, first), nullptr, false);
  if (!summary.is_string()) return "the summary line is no JSON string";
  rest.remove_prefix(first + 1);
  for (const std::string_view id : kBlocks) {
    std::string_view block;
    if (!blockOf(page, id, block)) return std::string(id) + ": the page's block is missing";
    // The order matters: substr throws for a start past the end, which starts_with rules out
    // first. When nothing follows the block, substr gives an empty text and the rule is broken.
    if (!rest.starts_with(block) || rest.substr(block.size(), 1) != "\n")
      return std::string(id) + ": the data line is not the page's block";
    rest.remove_prefix(block.size() + 1);
  }
  // The page's further warning blocks, a line each, in order.
  for (int k = 1; !rest.empty(); ++k) {
    // Numbering goes on from 1, as block 0 is in kBlocks. Text left over that is not the next
    // block is refused.
    std::string_view block;
    const std::string id = "aliasclasses-warnings-" + std::to_string(k);
    if (!blockOf(page, id, block) || !rest.starts_with(block) || rest.substr(block.size(), 1) != "\n")
      return "more after the page's blocks";
    rest.remove_prefix(block.size() + 1);
  }
  return {};
}

// Both parts are views into `bytes`, which must outlive them.
NamedInput splitNamedInput(std::string_view bytes) {
  if (bytes.empty()) return {"input.c", bytes};
  // The low six bits give the length, cut to what follows: a first byte of 0xC5 asks for 5, but
  // with two bytes after it the name takes both and the program is empty. Empty input has returned
  // above, so the subtraction cannot wrap.
  const std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(bytes[0]) & 63, bytes.size() - 1);
  return {bytes.substr(1, length), bytes.substr(1 + length)};
}

}  // namespace aliasclasses::checks
