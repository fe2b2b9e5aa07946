// The --html page: one self-contained HTML5 document that shows the source
// with every access path an assignment side names marked by its class, and
// a script that highlights, pins and explains the classes in the browser.
// The CSS and the script (src/outputs/html/) are built into the program; the
// page loads nothing else, so it opens from disk.
#pragma once

#include <string_view>

#include "aliasclasses/analysis.h"
#include "text/text_out.h"

namespace aliasclasses {

// What the page needs the result to keep.
// The page's script climbs the forest of joins for the chains.
inline constexpr unsigned kHtmlKeeps = kKeepRelations | kKeepAssignments | kKeepWarnings |
                                       kKeepJoins | kKeepChains | kKeepRecordLines | kKeepPlaces;

// Writes the page for the result of the file named `file`, the source a
// line at a time.
void writeHtml(const Result& result, std::string_view file, TextOut& out);

// Writes what the page's script reads, for a host that draws the page
// itself (the playground): lines, each one JSON value with no line end
// inside it: the summary under the page's title (a string), then the
// page's data blocks byte for byte ("data", "relations", "joins", then
// "warnings-0" and as many more warning blocks as the page has), so that a
// host splits them at the line ends and parses each when it needs it, as
// the page does.
void writeHtmlData(const Result& result, std::string_view file, TextOut& out);

// The same data in two parts, each from an analysis that keeps what it
// needs, for a host that has the source itself and asks for each when it
// needs it (the playground's editor). writeHtmlView writes the summary,
// the "data" block and the warning blocks, a line each as above, its data
// with neither the source nor the places; then the places as offsets into
// the input as it is (in its UTF-16 units, a line end of "\r\n" two of
// them), not into the source as the page shows it: each as three 32-bit
// little-endian numbers, start, end and path (-1 - path for a part), and
// last their number, in four bytes likewise. writeHtmlParts writes the "relations" block and
// the "joins" block, a line each, as the page holds them. The paths are
// numbered alike whatever an analysis keeps, so the parts go with the view.
inline constexpr unsigned kHtmlViewKeeps = kKeepAssignments | kKeepWarnings | kKeepPlaces;
inline constexpr unsigned kHtmlPartsKeeps = kKeepRelations | kKeepJoins | kKeepChains | kKeepRecordLines;
void writeHtmlView(const Result& result, std::string_view file, TextOut& out);
void writeHtmlParts(const Result& result, TextOut& out);

}  // namespace aliasclasses
