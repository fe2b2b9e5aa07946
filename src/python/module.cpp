// The Python module: analyse() gives a Result whose answers are Python
// values (the classes as lists of path texts, a path's class, the steps of
// a chain, the warnings) and whose outputs are the command's own, written
// by the same functions the command calls.
//
// Texts of the input go to Python as str, decoded from UTF-8 with
// "surrogateescape", so that a byte that is no UTF-8 comes back as it was
// read by .encode("utf-8", "surrogateescape").
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "aliasclasses/analysis.h"
#include "outputs/dot_report.h"
#include "outputs/explain.h"
#include "outputs/html_report.h"
#include "outputs/json_report.h"
#include "outputs/report.h"
#include "outputs/warning_lines.h"
#include "outputs/warning_text.h"
#include "outputs/wording.h"
#include "python/notebook_view.h"
#include "text/text_escape.h"
#include "text/text_join.h"
#include "text/text_out.h"

namespace py = pybind11;

namespace aliasclasses {

namespace {

// Asked of a result for what it was not made to keep.
struct NotKept : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The Python names of the Keep flags, for the messages that name them.
constexpr std::pair<unsigned, const char*> kKeepNames[] = {
    {kKeepDeclarations, "Keep.DECLARATIONS"}, {kKeepRelations, "Keep.RELATIONS"},
    {kKeepAssignments, "Keep.ASSIGNMENTS"},   {kKeepWarnings, "Keep.WARNINGS"},
    {kKeepJoins, "Keep.JOINS"},               {kKeepChains, "Keep.CHAINS"},
    {kKeepRecordLines, "Keep.RECORD_LINES"},  {kKeepPlaces, "Keep.PLACES"},
};

// Needs the GIL, as each call makes a Python object. The explicit error handler is the point:
// pybind11's own conversion from std::string decodes strictly and would fail on the first byte
// that is no UTF-8.
py::str text(std::string_view s) {
  PyObject* o = PyUnicode_DecodeUTF8(s.data(), static_cast<Py_ssize_t>(s.size()), "surrogateescape");
  // A null here means Python has already set its error, which error_already_set picks up and
  // carries through the C++ frames.
  if (!o) throw py::error_already_set();
  // The decoder returned a new reference; steal takes it over without counting it again, so it is
  // not leaked.
  return py::reinterpret_steal<py::str>(o);
}

// An output written whole into a string.
template <class Write>
py::str written(Write&& write) {
  std::string s;
  {
    // The block ends the TextOut's life before s is read, so that anything its destructor still
    // does to s is done by then.
    TextOut out(s);
    write(out);
  }
  return text(s);
}

// One step of a chain: from_path is joined to to_path by join number
// `join` (from 1, as the explanations count), which an assignment made
// (its text and line) or which was carried from an earlier join along two
// relations of one label.
struct Step {
  // step() fills either assignment and line or carried_from and along, and leaves the other pair
  // empty. stepRepr() tests only assignment before it reads the rest, so whoever makes a Step must
  // keep to this.
  py::str from_path, to_path;
  std::uint32_t join = 0;
  std::optional<py::str> assignment;
  std::optional<std::uint32_t> line;
  std::optional<std::uint32_t> carried_from;
  std::optional<py::str> along;
};

struct WarningItem {
  py::str kind;
  std::uint32_t line = 0, column = 0;
  py::str message;
};

class PyResult {
 public:
  // `keep` must be the flags that `r` was analysed with: need() goes by this number alone and does
  // not ask the result what it holds.
  PyResult(Result r, unsigned keep, std::string name)
      : r_(std::move(r)), keep_(keep), name_(std::move(name)) {}

  // A new list on each call. A path's place in it is its element number.
  py::list paths() const {
    py::list out;
    for (std::uint32_t e = 0; e < r_.pathCount(); ++e) out.append(text(r_.path(e)));
    return out;
  }

  // The list is in the order of class indices, so classes[class_of(p)] is the list that holds p.
  py::list classes() const {
    py::list out;
    for (std::uint32_t c = 0; c < r_.classCount(); ++c) out.append(members(c));
    return out;
  }

  std::uint32_t classOf(const std::string& path) const { return r_.classOf(element(path)); }

  // The missing flags are reported first, then an unknown path, and only then are the classes
  // compared. So None means two known paths of different classes, while a path asked against
  // itself gives an empty list, and r_.why is asked only about two distinct paths of one class.
  std::optional<std::vector<Step>> why(const std::string& a, const std::string& b) const {
    // The chain alone is not enough: step() also looks up the line of an assignment's record and
    // the label of a relation.
    need(kKeepChains | kKeepRecordLines | kKeepRelations, "Result.why");
    const std::uint32_t x = element(a), y = element(b);
    if (r_.classOf(x) != r_.classOf(y)) return std::nullopt;
    std::vector<Step> steps;
    if (x == y) return steps;
    for (const Result::Step& s : r_.why(x, y).steps) steps.push_back(step(s));
    return steps;
  }

  // Join `number` (from 1) as a step from its first path to its second.
  Step join(std::uint32_t number) const {
    need(kKeepJoins | kKeepRecordLines | kKeepRelations, "Result.join");
    // Zero is tested by itself because number is unsigned: number - 1 would wrap round to the
    // largest value.
    if (number == 0 || number > r_.joinCount())
      throw py::index_error(cat("there is no join ", number, "; the joins are 1 to ", r_.joinCount()));
    // Python counts joins from 1 and the result from 0: join(3) reads r_.join(2), and step() adds
    // the 1 again, so that the Step says 3.
    const Result::Join j = r_.join(number - 1);
    return step(Result::Step{j.a, j.b, number - 1});
  }

  std::vector<WarningItem> warnings() const {
    need(kKeepWarnings, "Result.warnings");
    std::vector<WarningItem> out;
    for (std::size_t i = 0; i < r_.warningCount(); ++i) {
      const Result::WarningAt w = r_.warning(i);
      const Position at = r_.position(w.at);
      std::string message;
      // Worded as the JSON document words it: a byte that is no UTF-8 as \xHH.
      sayWarningMessage(r_, w, [&message](std::string_view piece) {
        forEachValidUtf8Piece(piece, [&message](std::string_view valid) { message.append(valid); });
      });
      out.push_back({text(warningKindName(w.kind)), at.line, at.column, text(message)});
    }
    return out;
  }

  // The one written output that asks for no Keep flag, so it can be had from any result.
  py::str report() const {
    return written([&](TextOut& out) { writeReport(r_, out); });
  }
  py::str json() const {
    need(kJsonKeeps, "Result.to_json");
    return written([&](TextOut& out) { writeJson(r_, name_, out); });
  }
  py::str dot() const {
    need(kDotKeeps, "Result.to_dot");
    return written([&](TextOut& out) { writeDot(r_, name_, out); });
  }
  py::str html() const {
    need(kHtmlKeeps, "Result.to_html");
    return written([&](TextOut& out) { writeHtml(r_, name_, out); });
  }
  py::str warningLines() const {
    need(kWarningKeeps, "Result.warning_lines");
    return written([&](TextOut& out) { writeWarnings(r_, name_, out); });
  }
  // The query's third member tells a `b` that was not given from one given as an empty text, as
  // value_or makes the two alike. Paths are looked up by findPaths here, not by element().
  py::str explain(const std::string& a, const std::optional<std::string>& b) const {
    need(kExplainKeeps, "Result.explain");
    ExplainQuery query{a, b.value_or(std::string()), b.has_value()};
    return written([&](TextOut& out) {
      writeExplanation(r_, query, findPaths(r_, query), out);
    });
  }
  py::str notebook() const {
    need(kNotebookKeeps, "Result._repr_html_");
    return text(notebookView(r_, name_));
  }

  unsigned keep() const { return keep_; }
  const std::string& name() const { return name_; }

 private:
  // Follows the links from a class's first member until kNone ends them.
  py::list members(std::uint32_t c) const {
    py::list out;
    for (std::uint32_t e = r_.firstMember(c); e != kNone; e = r_.nextMember(e))
      out.append(text(r_.path(e)));
    return out;
  }

  // Turns a text from Python into an element number. The kNone of a failed search must stop here,
  // since the callers use the number as an index at once.
  std::uint32_t element(const std::string& path) const {
    const std::uint32_t e = r_.find(path);
    if (e == kNone) throw py::key_error(cat("'", path, "' is no path of this program"));
    return e;
  }

  // Turns a step of the result, its join counted from 0, into the Python one, counted from 1. The
  // four empty braces are assignment, line, carried_from and along, of which one pair is filled
  // below.
  Step step(const Result::Step& s) const {
    const Result::Join j = r_.join(s.join);
    Step out{text(r_.path(s.from)), text(r_.path(s.to)), s.join + 1, {}, {}, {}, {}};
    if (j.record != kNone) {
      std::string assignment;
      Say say([&assignment](std::string_view piece) { assignment.append(piece); });
      // The text is built from the join's own two paths, not from the step's from and to, so it
      // reads the same whichever way the chain passes the join. With an empty right side, "p"
      // gives "p =", without a trailing space.
      say(AssignmentOf{r_.path(j.a), r_.path(j.b)});
      out.assignment = text(assignment);
      out.line = r_.position(r_.recordAt(j.record)).line;
    } else {
      // j.from counts from 0 like s.join, so a join carried from the result's join 0 says 1 here.
      out.carried_from = j.from + 1;
      out.along = text(r_.relation(j.c).label);
    }
    return out;
  }

  // Raises NotKept, naming the call and the flags it lacks.
  void need(unsigned keep, std::string_view call) const {
    // The bits asked for that keep_ lacks. If why() lacks only the relations and the record lines,
    // the message is "Result.why needs Keep.RELATIONS, Keep.RECORD_LINES in keep", in the order of
    // kKeepNames. A flag without a line in that table would still raise, but unnamed.
    const unsigned missing = keep & ~keep_;
    if (missing == 0) return;
    std::string names;
    for (const auto& [flag, name] : kKeepNames)
      if (missing & flag) names += cat(names.empty() ? "" : ", ", name);
    throw NotKept(cat(call, " needs ", names, " in keep"));
  }

  Result r_;
  unsigned keep_;
  std::string name_;
};

// Takes its strings by value: they are C++ copies, so the analysis can run on them without
// touching a Python object.
PyResult analyseFor(std::string source, unsigned keep, std::string name) {
  // Unknown bits are refused rather than stored, as the result would otherwise claim in keep_ to
  // hold them.
  if (keep & ~unsigned{kKeepAll}) throw py::value_error(cat("keep has bits no Keep flag names: ", keep));
  // The limit counts bytes, not characters: a str arrives as UTF-8, where "é" takes two. A source
  // of exactly kMaxInputBytes passes.
  if (source.size() > kMaxInputBytes)
    throw py::value_error(cat("the source is larger than ", kMaxInputBytes,
                              " bytes, the most an input may hold"));
  Request what;
  what.keep = keep;
  // An optional, so that the result can be built inside the block below and still be there after
  // it.
  std::optional<Result> result;
  {
    // Lets other Python threads run during the analysis, so nothing in this block may use a Python
    // object. The destructor takes the lock back on an exception too, before pybind11 turns a
    // ScanError into its Python form.
    py::gil_scoped_release unlocked;
    result.emplace(analyse(std::move(source), what));
  }
  return PyResult(std::move(*result), keep, std::move(name));
}

std::string stepRepr(const Step& s) {
  const std::string from = py::repr(s.from_path), to = py::repr(s.to_path);
  if (s.assignment)
    return cat("Step(", from, ", ", to, ", join ", s.join, ", ",
               std::string(py::repr(*s.assignment)), " at line ", *s.line, ")");
  return cat("Step(", from, ", ", to, ", join ", s.join, ", carried from join ", *s.carried_from,
             " along ", std::string(py::repr(*s.along)), ")");
}

}  // namespace

}  // namespace aliasclasses

// The name given to the macro must be the one the extension is imported by, as Python looks for an
// init function named after it.
PYBIND11_MODULE(aliasclasses, m) {
  using namespace aliasclasses;
  m.doc() = "The classes of access paths that a program's assignments force together.";
  m.attr("__version__") = ALIASCLASSES_VERSION;

  // Being a LookupError, it is caught by the same except clause as the KeyError of an unknown path
  // and the IndexError of join().
  py::register_exception<NotKept>(m, "NotKept", PyExc_LookupError);
  py::register_exception<ScanError>(m, "ScanError", PyExc_RuntimeError);

  // py::arithmetic lets flags be combined with |, which gives the number that analyse() takes. A
  // new flag needs a line here and one in kKeepNames.
  py::enum_<Keep>(m, "Keep", py::arithmetic(), "What a result keeps beyond the classes.")
      .value("DECLARATIONS", kKeepDeclarations)
      .value("RELATIONS", kKeepRelations)
      .value("ASSIGNMENTS", kKeepAssignments)
      .value("WARNINGS", kKeepWarnings)
      .value("JOINS", kKeepJoins)
      .value("CHAINS", kKeepChains)
      .value("RECORD_LINES", kKeepRecordLines)
      .value("PLACES", kKeepPlaces)
      .value("ALL", kKeepAll);

  py::class_<Step>(m, "Step", "One step of a chain of joins between two paths of one class.")
      .def_readonly("from_path", &Step::from_path)
      .def_readonly("to_path", &Step::to_path)
      .def_readonly("join", &Step::join, "The join's number, from 1.")
      .def_readonly("assignment", &Step::assignment, "The assignment that made it, or None.")
      .def_readonly("line", &Step::line, "The line of that assignment, or None.")
      .def_readonly("carried_from", &Step::carried_from,
                    "The earlier join it was carried from, or None.")
      .def_readonly("along", &Step::along, "The label it was carried along, or None.")
      .def("__repr__", &stepRepr);

  py::class_<WarningItem>(m, "Warning", "What the analysis takes in silently.")
      .def_readonly("kind", &WarningItem::kind)
      .def_readonly("line", &WarningItem::line)
      .def_readonly("column", &WarningItem::column)
      .def_readonly("message", &WarningItem::message)
      .def("__repr__", [](const WarningItem& w) {
        return cat("Warning(", std::string(py::repr(w.kind)), ", ", w.line, ":", w.column, ", ",
                   std::string(py::repr(w.message)), ")");
      });

  // No constructor is bound, so Python gets a Result only from analyse(). The properties paths,
  // classes and warnings build their lists anew at each access; a loop does better to hold on to
  // one.
  py::class_<PyResult>(m, "Result", "The analysis of one program.")
      .def_property_readonly("paths", &PyResult::paths, "The paths, in order of first appearance.")
      .def_property_readonly("classes", &PyResult::classes,
                             "The classes as lists of path texts, in the report's order.")
      .def("class_of", &PyResult::classOf, py::arg("path"),
           "The index in classes of the class of a path; KeyError for a text that is no path.")
      .def("why", &PyResult::why, py::arg("a"), py::arg("b"),
           "The steps that join a to b; [] for one path, None for paths of different classes.")
      .def("join", &PyResult::join, py::arg("number"),
           "Join number (from 1) as a Step from its first path to its second, with its cause.")
      .def_property_readonly("warnings", &PyResult::warnings)
      .def("report", &PyResult::report, "The command's report.")
      .def("to_json", &PyResult::json, "The command's --json document.")
      .def("to_dot", &PyResult::dot, "The command's --dot graph.")
      .def("to_html", &PyResult::html, "The command's --html page.")
      .def("warning_lines", &PyResult::warningLines, "The command's -W lines.")
      .def("explain", &PyResult::explain, py::arg("a"), py::arg("b") = py::none(),
           "The command's --explain answer.")
      .def("_repr_html_", &PyResult::notebook)
      .def_property_readonly("keep", &PyResult::keep)
      .def_property_readonly("name", &PyResult::name)
      .def("__repr__", [](const PyResult& r) {
        return cat("<aliasclasses.Result of ", std::string(py::repr(py::str(r.name()))), ">");
      });

  // The default for keep is passed as a plain number, the type analyseFor takes. By default
  // everything is kept, so no call on the result raises NotKept unless the caller asked for less.
  m.def("analyse", &analyseFor, py::arg("source"), py::arg("keep") = unsigned{kKeepAll},
        py::arg("name") = "-",
        "Analyses source (str, or bytes as read), keeping what keep asks for; name is the file "
        "name the outputs show.");
}
