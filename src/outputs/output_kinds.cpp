// The table of the outputs written from a result and a file name.
#include "outputs/output_kinds.h"

#include "outputs/dot_report.h"
#include "outputs/html_report.h"
#include "outputs/json_report.h"
#include "outputs/report.h"

namespace aliasclasses {

namespace {

// Drops the file name, which writeReport does not take, so that it fits the table's write pointer.
void writeReportOf(const Result& result, std::string_view, TextOut& out) { writeReport(result, out); }

// The report must stay first, because reportKind() returns entry 0 by position.
constexpr OutputKind kKinds[] = {
    {"report", 0, writeReportOf},
    {"json", kJsonKeeps, writeJson},
    {"dot", kDotKeeps, writeDot},
    {"html", kHtmlKeeps, writeHtml},
    {"html-data", kHtmlKeeps, writeHtmlData},
};

}  // namespace

std::span<const OutputKind> outputKinds() { return kKinds; }

const OutputKind* outputKind(std::string_view name) {
  // Names match exactly, case included; the pointer returned is into the constant table, so
  // callers never free it.
  for (const OutputKind& kind : kKinds)
    if (kind.name == name) return &kind;
  return nullptr;
}

const OutputKind& reportKind() { return kKinds[0]; }

}  // namespace aliasclasses
