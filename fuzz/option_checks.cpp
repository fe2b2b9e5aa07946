// The fuzz target's checks of the options. On any input:
//   - a second analysis, recording everything the options need, gives the
//     report of the first byte for byte;
//   - the JSON document parses back, is laid out as the JSON library lays
//     it out, keeps the rules of json_invariants.h, and its paths and
//     classes are those of the analysis;
//   - the Graphviz graph has one node per class and its edges join nodes;
//   - a chain of joins from the first path to each of the first members of
//     its class links its two ends through joins of exactly the two paths of
//     each step, and the explanations of two paths, of one path and of a
//     text that is no path are given;
//   - every path that the input holds stands at its position: it begins
//     there with its first character, or, for a "*" path made for "->",
//     with its base, or with the "->" itself when no base stands before it;
//     and the JSON document gives it the line and column of that place;
//   - every warning points into the input, at a byte that is no white space,
//     and its message is one line;
//   - the trace has one line for each assignment of the table.
#include "option_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "aliasclasses/analysis.h"
#include "outputs/dot_report.h"
#include "outputs/explain.h"
#include "json_invariants.h"
#include "outputs/json_report.h"
#include "outputs/report.h"
#include "text/text_escape.h"
#include "text/text_out.h"
#include "outputs/trace.h"
#include "outputs/warning_text.h"

namespace aliasclasses::fuzzing {

namespace {

using nlohmann::json;

constexpr std::uint32_t kChains = 8;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "option check failed: %s\n", what);
  std::abort();
}

// The line and column of every offset, counted here apart from the analysis.
std::vector<std::pair<std::uint32_t, std::uint32_t>> linesAndColumns(std::string_view input) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> at;
  at.reserve(input.size() + 1);
  std::uint32_t line = 1, column = 1;
  for (char c : input) {
    at.emplace_back(line, column);
    if (c == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  at.emplace_back(line, column);
  return at;
}

// The document places every path where it stands in the input.
void checkPathPlaces(const json& doc, const Result& r) {
  const auto at = linesAndColumns(r.input());
  for (std::uint32_t e = 0; e < r.pathCount(); ++e) {
    const json& p = doc["paths"][e];
    const std::uint32_t offset = r.pathAt(e);
    check(offset < at.size() && p["line"] == at[offset].first && p["column"] == at[offset].second,
          "the JSON places a path at its offset");
  }
}

// The document's paths and classes are the analysis's.
void checkJsonAgrees(const json& doc, const Result& r) {
  check(doc["paths"].size() == r.pathCount(), "the JSON has every path");
  for (std::uint32_t e = 0; e < r.pathCount(); ++e)
    check(doc["paths"][e]["text"] == r.path(e), "the JSON's paths are the analysis's");
  const json& classes = doc["classes"];
  check(classes.size() == r.classCount(), "the JSON has every class");
  for (std::uint32_t c = 0; c < classes.size(); ++c) {
    check(classes[c]["representative"] == r.representative(c).value(),
          "the JSON's classes are the analysis's");
    for (const json& m : classes[c]["members"])
      check(r.classOf(m.get<std::uint32_t>()) == c, "the JSON's classes are the analysis's");
  }
}

// The document of every input is read back, checked for its layout and its
// rules, and against the analysis. That makes the run half as long again
// as when one input in sixteen was checked so (1,400 inputs of up to 4 KiB:
// 12.0 s of user time rather than 8.1 s), for a check of every document.
void checkJson(const Result& r) {
  std::string text;
  TextOut out(text);
  writeJson(r, "fuzz\xE9\".c", out);
  const json doc = json::parse(text, nullptr, false);
  check(!doc.is_discarded(), "the JSON document parses");
  check(nlohmann::ordered_json::parse(text).dump(2) + "\n" == text,
        "the JSON is laid out as dump(2) lays it out");
  const std::string broken = checks::brokenJsonInvariant(doc);
  if (!broken.empty()) check(false, ("the JSON document breaks a rule: " + broken).c_str());
  checkJsonAgrees(doc, r);
  checkPathPlaces(doc, r);
}

void checkDot(const Result& r, std::size_t classes) {
  std::string text;
  TextOut out(text);
  writeDot(r, "fuzz\n\".c", out);
  check(text.starts_with("digraph aliasclasses {\n") && text.ends_with("}\n"),
        "the graph has its frame");
  std::istringstream lines(text);
  std::size_t nodes = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" [label=") == std::string::npos || line.starts_with("  graph")) continue;
    const std::size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos) {
      check(line.starts_with("  c" + std::to_string(nodes) + " [label="),
            "nodes come in class order");
      ++nodes;
      continue;
    }
    const std::size_t from = std::stoul(line.substr(3, arrow - 3));
    const std::size_t to = std::stoul(line.substr(arrow + 5));
    check(from < classes && to < classes, "an edge joins two nodes");
  }
  check(nodes == classes, "one node per class");
}

void checkChain(const Result& r, std::uint32_t from, std::uint32_t to) {
  std::uint32_t at = from;
  for (const Result::Step& s : r.why(from, to).steps) {
    const Result::Join j = r.join(s.join);
    check(s.from == at, "a chain's steps follow one another");
    const std::uint32_t a = j.a, b = j.b;
    check((a == s.from && b == s.to) || (a == s.to && b == s.from),
          "a step's join joins its two paths");
    at = s.to;
  }
  check(at == to, "a chain ends where it should");
}

void explain(const Result& r, const ExplainQuery& query, TextOut& out) {
  writeExplanation(r, query, findPaths(r, query), out);
}

void checkExplanations(const Result& r) {
  const std::uint32_t n = r.pathCount();
  std::string text;
  TextOut out(text);
  explain(r, {"#", "", false}, out);  // "#" is never a token, so never a path
  check(text == "'#' is not an access path of this input.\n",
        "a text that is no path is said to be none");
  if (n == 0) return;
  const std::uint32_t first = 0, last = n - 1;
  const std::string firstText(r.path(first)), lastText(r.path(last));
  text.clear();
  explain(r, {firstText, lastText, true}, out);
  explain(r, {lastText, "", false}, out);
  check(!text.empty(), "explanations are given");
  // The chains to a few members, so that the checks stay in proportion to the input.
  for (std::uint32_t e = 0, checked = 0; e < n && checked < kChains; ++e) {
    if (r.classOf(e) != r.classOf(first)) continue;
    checkChain(r, first, e);
    ++checked;
  }
}

void checkWarnings(std::string_view bytes, const Result& r) {
  for (std::size_t i = 0; i < r.warningCount(); ++i) {
    const std::uint32_t at = r.warning(i).at;
    check(at < bytes.size(), "a warning points into the input");
    check(std::string_view(" \t\n").find(bytes[at]) == std::string_view::npos,
          "a warning points at a byte that is no white space");
    bool oneLine = true;
    sayWarningMessage(r, r.warning(i), [&oneLine](std::string_view piece) {
      for (char c : piece)
        oneLine = oneLine && !isControl(c);
    });
    check(oneLine, "a warning's message holds no control byte");
  }
}

// A path begins at its offset with its first character; a "*" path made for
// "->" begins with its base there, or stands at the "->" when it has none.
bool standsAt(std::string_view input, std::uint32_t offset, std::string_view text) {
  if (offset >= input.size()) return false;
  if (input[offset] == text.front()) return true;
  if (text.front() != '*') return false;
  if (text.size() == 1) return input.substr(offset, 2) == "->";
  return input.substr(offset).starts_with(text.substr(1));
}

void checkPathPositions(const Result& r) {
  for (std::uint32_t e = 0; e < r.pathCount(); ++e)
    check(standsAt(r.input(), r.pathAt(e), r.path(e)), "a path stands at its position");
}

// Class lines start with "\n { "; a path holds no line end or space.
std::size_t classLines(const std::string& report) {
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = report.find("\n { ", at)) != std::string::npos; ++at)
    ++lines;
  return lines;
}

void checkTrace(const std::string& trace, std::size_t records) {
  std::istringstream lines(trace);
  std::size_t steps = 0;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != ' ') ++steps;
  check(steps == records, "the trace has a line for each assignment of the table");
}

}  // namespace

void checkOptions(std::string_view bytes, const std::string& report) {
  std::string trace;
  TextOut traceOut(trace);
  Trace traced(traceOut);
  const Result r = analyse(std::string(bytes), {kKeepAll, {}, &traced});
  traceOut.flush();
  std::string watchedReport;
  {
    TextOut out(watchedReport);
    writeReport(r, out);
  }
  check(watchedReport == report,
        "a second analysis, recording for the options, gives the same report");
  checkJson(r);
  checkDot(r, classLines(report));
  checkExplanations(r);
  checkWarnings(bytes, r);
  checkPathPositions(r);
  checkTrace(trace, r.recordCount());
}

}  // namespace aliasclasses::fuzzing
