// The source as the page shows it, and the places on it as offsets into
// that text, for the script to draw a screen of lines at a time.
#pragma once

#include "outputs/page/places.h"
#include "outputs/page/script_data.h"

namespace aliasclasses::htmlpage {

// Writes the keys "lines", "source", "places", "placeCount" and "columns":
// the number of lines, the source as the page shows it, each line ended by
// a newline, its places and their number, and the width of the widest
// line, in columns.
void writeSource(ScriptData& out, const PageData& page);

// What the places count: the UTF-16 units of the source as the page shows
// it, or (Own) of the text as it is, for a host that shows it itself, as
// an editor does (valid UTF-8 is taken: an editor's text is).
enum class Units { Shown, Own };

// For a host that has the source: the key "lines" alone, the number of
// lines; and apart, the places as offsets into the text as it is (a line
// end of "\r\n" two units), each as three 32-bit little-endian numbers:
// start, end and path (-1 - path for a part), then their number likewise.
void writeLineCount(ScriptData& out, const PageData& page);
void writeBinaryPlaces(const PageData& page, TextOut& out);

}  // namespace aliasclasses::htmlpage
