// The outputs written from a result and the file's name alone, each under
// the name its option (--json) and the WebAssembly module's host
// (analyse(source, 'json')) know it by: one table, which the command reads,
// and the module reads and hands its host.
#pragma once

#include <span>
#include <string_view>

#include "aliasclasses/analysis.h"
#include "text/text_out.h"

namespace aliasclasses {

struct OutputKind {
  std::string_view name;
  unsigned keep;  // what the analysis keeps for it
  void (*write)(const Result& result, std::string_view file, TextOut& out);
};

// Every kind, the report first. "html-data" (the page's data alone, for a
// host that draws the page itself) has no option of the command.
std::span<const OutputKind> outputKinds();

// The kind of that name, or null.
const OutputKind* outputKind(std::string_view name);

// The report, written when no option names another output.
const OutputKind& reportKind();

}  // namespace aliasclasses
