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

}  // namespace aliasclasses::htmlpage
