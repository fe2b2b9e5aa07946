// How a result shows itself in a notebook: HTML that needs no script and
// loads nothing, as notebooks may refuse both.
#pragma once

#include <string>
#include <string_view>

#include "aliasclasses/analysis.h"
#include "outputs/html_report.h"

namespace aliasclasses {

// What the view needs the result to keep: what the page does.
inline constexpr unsigned kNotebookKeeps = kHtmlKeeps;

// The source with the places of each class of more than one path in a hue
// and underline of its own, styled inline; then, folded, the --html page of
// the file named `file` in a sandboxed frame (its srcdoc), which runs its
// script where the notebook lets frames run one.
std::string notebookView(const Result& result, std::string_view file);

}  // namespace aliasclasses
