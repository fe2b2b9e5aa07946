// The explanations.
#include "outputs/explain.h"

#include <cstdint>
#include <string>
#include <vector>

#include "outputs/wording.h"

namespace aliasclasses {

namespace {

// Pieces sent to a TextOut up to the end of the line that uses up `left`,
// none after it; with no limit, every piece.
struct PutLines {
  TextOut* out;
  std::size_t* left;
  void operator()(std::string_view s) const {
    if (*left == kNoLimit) return out->put(s);
    for (std::size_t end; *left > 0 && !s.empty(); s.remove_prefix(end)) {
      const std::size_t eol = s.find('\n');
      end = eol == std::string_view::npos ? s.size() : eol + 1;
      out->put(s.substr(0, end));
      if (eol != std::string_view::npos) --*left;
    }
  }
  static constexpr std::size_t kNoLimit = SIZE_MAX;
};

// The explanations are written as they are made, piece by piece: a class
// may hold every path, and a path may be as long as the input.
class Explainer {
 public:
  Explainer(const Result& r, TextOut& out, std::size_t lines)
      : r_(r), left_(lines), say_(PutLines{&out, &left_}) {}

  void pair(std::uint32_t x, std::uint32_t y);
  void member(std::uint32_t x);

 private:
  template <class... Parts>
  void say(const Parts&... parts) {
    say_(parts...);
  }
  Quoted path(std::uint32_t e) const { return {r_.path(e)}; }
  RelationOf relation(std::uint32_t r) const { return {r_, r}; }
  void classOf(std::uint32_t e);
  void cause(const Result::Join& j, std::uint32_t first);
  void steps(const Result::Why& why);

  bool done() const { return left_ == 0; }

  const Result& r_;
  std::size_t left_;  // the lines still to write
  Say<PutLines> say_;
};

// The class of e as a report line shows it, "{ p  , &x  , q }". A class
// longer than a screen is named by its size and its first members; the
// report lists it whole.
void Explainer::classOf(std::uint32_t e) {
  const std::uint32_t c = r_.classOf(e);
  const bool whole = r_.classSize(c) <= kClassListed;
  say(ClassLine{r_, c, whole ? kNone : kClassShown});
  if (whole) return;
  say(Words::ClassCutNote, r_.classSize(c), kClassShown);
}

// An assignment with its text and line, or the earlier join and the two
// relations a join was carried along; `first` is the path the reader comes
// from, whose relation is named first.
void Explainer::cause(const Result::Join& j, std::uint32_t first) {
  if (j.record != kNone) {
    // An assignment that joins is one of two paths, whose texts are its sides'.
    return say(Words::ByAssignment, AssignmentOf{r_.path(j.a), r_.path(j.b)},
               r_.position(r_.recordAt(j.record)).line);
  }
  const bool cFirst = first == j.a;
  const std::uint32_t one = cFirst ? j.c : j.n, other = cFirst ? j.n : j.c;
  say(Words::Carried, j.from + 1, relation(one), path(r_.relationOwner(one)), relation(other),
      path(r_.relationOwner(other)));
}

// The steps, then the earlier joins that their carried joins come from,
// each with the two classes it joined: the relations a join is carried
// along are those of the two representatives that the earlier join merged.
void Explainer::steps(const Result::Why& why) {
  for (const Result::Step& s : why.steps) {
    if (done()) return;
    const Result::Join j = r_.join(s.join);
    say("  ");
    say(Words::Step, path(s.from), path(s.to), [&] { say(Words::Join, s.join + 1); },
        [&] { cause(j, s.from); });
    say("\n");
  }
  if (why.earlier.empty()) return;
  say(Words::EarlierHeading);
  say("\n");
  for (std::uint32_t id : why.earlier) {
    if (done()) return;
    const Result::Join j = r_.join(id);
    say("  ");
    say(Words::Earlier, [&] { say(Words::Join, id + 1); }, path(j.a), path(j.b),
        [&] { cause(j, j.a); }, path(j.x), path(j.y));
    say("\n");
  }
}

void Explainer::pair(std::uint32_t x, std::uint32_t y) {
  const auto classOfX = [&] { classOf(x); };
  if (x == y) {
    say(Words::SamePath, path(x), path(y), classOfX);
    return say("\n");
  }
  if (r_.classOf(x) != r_.classOf(y)) {
    say(Words::DifferentClasses, path(x), path(y), classOfX, [&] { classOf(y); });
    return say("\n");
  }
  say(Words::OneClass, path(x), path(y), classOfX);
  say("\n");
  say(Words::ChainFrom, path(x), path(y));
  say("\n");
  steps(r_.why(x, y));
}

void Explainer::member(std::uint32_t x) {
  if (r_.classSize(r_.classOf(x)) == 1) {
    say(path(x), " is alone in its class: ");
    classOf(x);
    return say("\n");
  }
  say("The class of ", path(x), ": ");
  classOf(x);
  say("\nEach other member, with the join to its neighbour on its chain to ", path(x), ":\n");
  steps(r_.why(x));
}

}  // namespace

std::vector<std::string> lookupsOf(const ExplainQuery& query) {
  if (!query.pair) return {query.a};
  return {query.a, query.b};
}

ExplainedPaths lookedUp(const Result& result, const ExplainQuery& query) {
  const PathId a = result.looked(0);
  return {a, query.pair ? result.looked(1) : a};
}

ExplainedPaths findPaths(const Result& result, const ExplainQuery& query) {
  const PathId a = result.find(query.a);
  return {a, query.pair ? result.find(query.b) : a};
}

void writeExplanation(const Result& result, const ExplainQuery& query, ExplainedPaths paths,
                      TextOut& out, std::size_t lines) {
  const std::uint32_t a = paths.a, b = paths.b;
  if (a == kNone) out.put(cat(quoted(query.a), " is not an access path of this input.\n"));
  if (query.pair && b == kNone)
    out.put(cat(quoted(query.b), " is not an access path of this input.\n"));
  if (a == kNone || b == kNone) return;
  Explainer explainer(result, out, lines == 0 ? PutLines::kNoLimit : lines);
  if (query.pair) {
    explainer.pair(a, b);
  } else {
    explainer.member(a);
  }
}

}  // namespace aliasclasses
