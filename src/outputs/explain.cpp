// The explanations.
#include "explain.h"

#include <span>

#include "wording.h"

namespace aliasclasses {

namespace {

constexpr std::uint32_t kListed = 20;  // the largest class written out whole
constexpr std::uint32_t kShown = 10;   // the members shown of a larger one

class Explainer {
 public:
  Explainer(const Analysis& a, const Diagnostics& d) : a_(a), d_(d), p_(d.provenance()) {}

  void pair(std::uint32_t x, std::uint32_t y, TextOut& out);
  void member(std::uint32_t x, TextOut& out);

 private:
  std::string path(std::uint32_t e) const { return quoted(a_.setB()[e]); }
  std::string classOf(std::uint32_t e) const;
  std::string cause(const Join& j, std::uint32_t first) const;
  std::string step(const ChainStep& s) const;
  void steps(std::span<const ChainStep> steps, TextOut& out) const;

  const Analysis& a_;
  const Diagnostics& d_;
  const Provenance& p_;
};

// The class of e as a report line shows it. A class longer than a screen
// is named by its size and its first members; the report lists it whole.
std::string Explainer::classOf(std::uint32_t e) const {
  const ClassNumbers& numbers = a_.numbers();
  const std::uint32_t c = numbers.classOf(e);
  if (numbers.size(c) <= kListed) return classText(a_.setB(), numbers.members(c));
  std::string text = "{ ";
  std::uint32_t m = numbers.first(c);
  for (std::uint32_t i = 0; i < kShown; ++i, m = numbers.next(m)) append(text, i > 0 ? " , " : "", a_.setB()[m], " ");
  append(text, " , ... } (", numbers.size(c), " paths, the first ", kShown, " shown; the report lists them all)");
  return text;
}

// An assignment with its text and line, or the earlier join and the two
// relations a join was carried along; `first` is the path the reader comes
// from, whose relation is named first.
std::string Explainer::cause(const Join& j, std::uint32_t first) const {
  if (j.record != NONE) {
    // An assignment that joins is one of two paths, whose texts are its sides'.
    const AssignRecord& r = a_.statements().assignTable()[j.record];
    return cat("assignment ", quoted(cat(a_.setB()[r.lhs], " = ", a_.setB()[r.rhs])), " at line ",
               d_.position(d_.recordAt(j.record)).line);
  }
  auto relation = [&](std::uint32_t r) {
    return cat(relationText(a_.setB(), a_.classes().prefix, r), " of ", path(p_.owner(r)));
  };
  const bool cFirst = first == p_.a(j);
  return cat("carried from join ", j.from + 1, " along ", relation(cFirst ? j.c : j.n), " and ",
             relation(cFirst ? j.n : j.c));
}

std::string Explainer::step(const ChainStep& s) const {
  return cat("  ", path(s.from), " - ", path(s.to), ": join ", s.join + 1, ", ", cause(p_.joins()[s.join], s.from),
             "\n");
}

// The steps, then the earlier joins that their carried joins come from,
// each with the two classes it joined: the relations a join is carried
// along are those of the two representatives that the earlier join merged.
void Explainer::steps(std::span<const ChainStep> list, TextOut& out) const {
  for (const ChainStep& s : list) out.put(step(s));
  const std::vector<std::uint32_t> earlier = p_.sources(list);
  if (earlier.empty()) return;
  out.put("Earlier joins they were carried from:\n");
  for (std::uint32_t id : earlier) {
    const Join& j = p_.joins()[id];
    out.put(cat("  join ", id + 1, ": ", path(p_.a(j)), " - ", path(p_.b(j)), ", ", cause(j, p_.a(j)),
                ", which joined the classes of ", path(j.x), " and ", path(j.y), "\n"));
  }
}

void Explainer::pair(std::uint32_t x, std::uint32_t y, TextOut& out) {
  const ClassNumbers& numbers = a_.numbers();
  if (x == y) {
    out.put(cat(path(x), " and ", path(y), " are the same path, in the class ", classOf(x), "\n"));
    return;
  }
  if (numbers.classOf(x) != numbers.classOf(y)) {
    out.put(cat(path(x), " and ", path(y), " are in different classes: ", classOf(x), " and ", classOf(y), "\n"));
    return;
  }
  out.put(cat(path(x), " and ", path(y), " are in one class: ", classOf(x), "\n"));
  out.put(cat("Chain of joins from ", path(x), " to ", path(y), ":\n"));
  steps(p_.chain(x, y), out);
}

void Explainer::member(std::uint32_t x, TextOut& out) {
  const std::vector<std::uint32_t> members = a_.numbers().members(a_.numbers().classOf(x));
  const std::string text = classOf(x);
  if (members.size() == 1) {
    out.put(cat(path(x), " is alone in its class: ", text, "\n"));
    return;
  }
  out.put(cat("The class of ", path(x), ": ", text, "\n"));
  out.put(cat("Each other member, with the join to its neighbour on its chain to ", path(x), ":\n"));
  steps(p_.tree(x, members), out);
}

}  // namespace

void writeExplanation(const Analysis& analysis, const Diagnostics& diagnostics, const ExplainQuery& query, TextOut& out) {
  writeExplanation(analysis, diagnostics, query, findPaths(analysis.setB(), query), out);
}

ExplainedPaths findPaths(const PathSet& setB, const ExplainQuery& query) {
  const std::uint32_t a = setB.find(query.a);
  return {a, query.pair ? setB.find(query.b) : a};
}

void writeExplanation(const Analysis& analysis, const Diagnostics& diagnostics, const ExplainQuery& query,
                      ExplainedPaths paths, TextOut& out) {
  const std::uint32_t a = paths.a, b = paths.b;
  if (a == NONE) out.put(cat(quoted(query.a), " is not an access path of this input.\n"));
  if (query.pair && b == NONE) out.put(cat(quoted(query.b), " is not an access path of this input.\n"));
  if (a == NONE || b == NONE) return;
  Explainer explainer(analysis, diagnostics);
  if (query.pair) {
    explainer.pair(a, b, out);
  } else {
    explainer.member(a, out);
  }
}

}  // namespace aliasclasses
