// The --html page: one self-contained HTML5 document that shows the source
// with every access path an assignment side names marked by its class, and
// a script that highlights, pins and explains the classes in the browser.
// The CSS and the script (src/outputs/html/) are built into the program; the
// page loads nothing else, so it opens from disk.
#pragma once

#include <string_view>

#include "analysis.h"
#include "diagnostics.h"
#include "text_out.h"

namespace aliasclasses {

// Writes the page for a finished analysis of the file named `file`, the
// source a line at a time.
void writeHtml(const Analysis& analysis, const Diagnostics& diagnostics, std::string_view file,
               TextOut& out);

}  // namespace aliasclasses
