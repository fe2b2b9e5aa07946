// The explanations.
#include "explain.h"

#include <span>

#include "wording.h"

namespace aliasclasses {

namespace {

constexpr std::uint32_t kListed = 20;  // the largest class written out whole
constexpr std::uint32_t kShown = 10;   // the members shown of a larger one

// The explanations are written as they are made, piece by piece: a class
// may hold every path, and a path may be as long as the input.
class Explainer {
 public:
  Explainer(const Analysis& a, const Diagnostics& d, TextOut& out)
      : a_(a), d_(d), p_(d.provenance()), say_(PutTo{&out}) {}

  void pair(std::uint32_t x, std::uint32_t y);
  void member(std::uint32_t x);

 private:
  template <class... Parts>
  void say(const Parts&... parts) {
    say_(parts...);
  }
  Quoted path(std::uint32_t e) const { return {a_.setB()[e]}; }
  RelationOf relation(std::uint32_t r) const { return {a_.setB(), a_.classes().prefix, r}; }
  void classOf(std::uint32_t e);
  void cause(const Join& j, std::uint32_t first);
  void steps(std::span<const ChainStep> steps);

  const Analysis& a_;
  const Diagnostics& d_;
  const Provenance& p_;
  SayTo say_;
};

// The class of e as a report line shows it, "{ p  , &x  , q }". A class
// longer than a screen is named by its size and its first members; the
// report lists it whole.
void Explainer::classOf(std::uint32_t e) {
  const ClassNumbers& numbers = a_.numbers();
  const std::uint32_t c = numbers.classOf(e);
  const bool whole = numbers.size(c) <= kListed;
  say("{ ");
  std::uint32_t m = numbers.first(c);
  for (std::uint32_t i = 0; m != NONE && (whole || i < kShown); ++i, m = numbers.next(m))
    say(i > 0 ? " , " : "", a_.setB()[m], " ");
  if (whole) return say("}");
  say(" , ... } (", numbers.size(c), " paths, the first ", kShown,
      " shown; the report lists them all)");
}

// An assignment with its text and line, or the earlier join and the two
// relations a join was carried along; `first` is the path the reader comes
// from, whose relation is named first.
void Explainer::cause(const Join& j, std::uint32_t first) {
  if (j.record != NONE) {
    // An assignment that joins is one of two paths, whose texts are its sides'.
    const AssignRecord& r = a_.statements().assignTable()[j.record];
    return say("assignment '", AssignmentOf{a_.setB()[r.lhs], a_.setB()[r.rhs]}, "' at line ",
               d_.position(d_.recordAt(j.record)).line);
  }
  const bool cFirst = first == p_.a(j);
  const std::uint32_t one = cFirst ? j.c : j.n, other = cFirst ? j.n : j.c;
  say("carried from join ", j.from + 1, " along ", relation(one), " of ", path(p_.owner(one)),
      " and ", relation(other), " of ", path(p_.owner(other)));
}

// The steps, then the earlier joins that their carried joins come from,
// each with the two classes it joined: the relations a join is carried
// along are those of the two representatives that the earlier join merged.
void Explainer::steps(std::span<const ChainStep> list) {
  for (const ChainStep& s : list) {
    say("  ", path(s.from), " - ", path(s.to), ": join ", s.join + 1, ", ");
    cause(p_.joins()[s.join], s.from);
    say("\n");
  }
  const std::vector<std::uint32_t> earlier = p_.sources(list);
  if (earlier.empty()) return;
  say("Earlier joins they were carried from:\n");
  for (std::uint32_t id : earlier) {
    const Join& j = p_.joins()[id];
    say("  join ", id + 1, ": ", path(p_.a(j)), " - ", path(p_.b(j)), ", ");
    cause(j, p_.a(j));
    say(", which joined the classes of ", path(j.x), " and ", path(j.y), "\n");
  }
}

void Explainer::pair(std::uint32_t x, std::uint32_t y) {
  const ClassNumbers& numbers = a_.numbers();
  if (x == y) {
    say(path(x), " and ", path(y), " are the same path, in the class ");
    classOf(x);
    return say("\n");
  }
  if (numbers.classOf(x) != numbers.classOf(y)) {
    say(path(x), " and ", path(y), " are in different classes: ");
    classOf(x);
    say(" and ");
    classOf(y);
    return say("\n");
  }
  say(path(x), " and ", path(y), " are in one class: ");
  classOf(x);
  say("\nChain of joins from ", path(x), " to ", path(y), ":\n");
  steps(p_.chain(x, y));
}

void Explainer::member(std::uint32_t x) {
  const std::uint32_t c = a_.numbers().classOf(x);
  if (a_.numbers().size(c) == 1) {
    say(path(x), " is alone in its class: ");
    classOf(x);
    return say("\n");
  }
  say("The class of ", path(x), ": ");
  classOf(x);
  say("\nEach other member, with the join to its neighbour on its chain to ", path(x), ":\n");
  // The class's member list is gone before the steps are written.
  const std::vector<ChainStep> list = p_.tree(x, a_.numbers().members(c));
  steps(list);
}

}  // namespace

void writeExplanation(const Analysis& analysis, const Diagnostics& diagnostics,
                      const ExplainQuery& query, TextOut& out) {
  writeExplanation(analysis, diagnostics, query, findPaths(analysis.setB(), query), out);
}

ExplainedPaths findPaths(const PathSet& setB, const ExplainQuery& query) {
  const std::uint32_t a = setB.find(query.a);
  return {a, query.pair ? setB.find(query.b) : a};
}

void writeExplanation(const Analysis& analysis, const Diagnostics& diagnostics,
                      const ExplainQuery& query, ExplainedPaths paths, TextOut& out) {
  const std::uint32_t a = paths.a, b = paths.b;
  if (a == NONE) out.put(cat(quoted(query.a), " is not an access path of this input.\n"));
  if (query.pair && b == NONE)
    out.put(cat(quoted(query.b), " is not an access path of this input.\n"));
  if (a == NONE || b == NONE) return;
  Explainer explainer(analysis, diagnostics, out);
  if (query.pair) {
    explainer.pair(a, b);
  } else {
    explainer.member(a);
  }
}

}  // namespace aliasclasses
