// The rules of a --json document, checked section by section. A broken rule
// is thrown as its message and caught once, as is a value of the wrong type
// or a missing key, which the library throws.
#include "json_invariants.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "outputs/warning_text.h"

namespace aliasclasses::checks {

namespace {

using nlohmann::json;

// Not derived from json::exception, so brokenJsonInvariant() can tell a rule that failed from a
// document of the wrong shape.
struct Broken {
  std::string what;
};

// Throws at the first failure, so code after a call may rely on what it proved. The index counts
// from 0: a failure at the third join reads "joins[2]: " and then the rule.
void expect(bool ok, std::string_view section, std::size_t i, std::string_view rule) {
  if (!ok) throw Broken{std::string(section) + "[" + std::to_string(i) + "]: " + std::string(rule)};
}

// The type is tested first, so a negative, fractional or string value gives false before get() can
// convert or throw. An index equal to the size is out, and an empty array has no valid index.
bool isIndexInto(const json& value, const json& array) {
  return value.is_number_unsigned() && value.get<std::size_t>() < array.size();
}

bool isPathOrNull(const json& value, const json& paths) {
  return value.is_null() || isIndexInto(value, paths);
}

// Lines and columns count from 1. A missing key makes at() throw, so it is reported as a fault of
// shape and not as a broken position rule.
bool isPosition(const json& o) {
  const json &line = o.at("line"), &column = o.at("column");
  return line.is_number_unsigned() && line >= 1 && column.is_number_unsigned() && column >= 1;
}

template <std::size_t N>
bool isOneOf(const json& value, const std::array<std::string_view, N>& names) {
  // A value that is not a string makes get() throw instead of counting as an unlisted name.
  return std::find(names.begin(), names.end(), value.get<std::string>()) != names.end();
}

constexpr std::array<std::string_view, 4> kVariableKinds = {"simple", "pointer", "structure",
                                                            "structure pointer"};
constexpr std::array<std::string_view, 4> kEffects = {"merged", "one class already",
                                                      "side not a path", "dropped"};
// The kinds the program names, each value of a kind tried in turn once.
bool isWarningKind(const json& value) {
  // Built on the first call and kept for the later ones.
  static const std::vector<std::string_view> kinds = [] {
    std::vector<std::string_view> names;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int kind = 0; kind <= UINT8_MAX; ++kind) {
      const std::string_view name = warningKindName(static_cast<aliasclasses::WarningKind>(kind));
      // Leaving out the fallback name means that a warning whose kind reads "unknown" breaks the
      // rule.
      if (name != "unknown") names.push_back(name);
    }
    return names;
  }();
  return std::find(kinds.begin(), kinds.end(), value.get<std::string>()) != kinds.end();
}

// Holds references into the document, which must outlive it. The constructor already throws when
// one of the sections it binds is missing.
class Invariants {
 public:
  explicit Invariants(const json& doc)
      : doc_(doc),
        paths_(doc.at("paths")),
        assignments_(doc.at("assignments")),
        relations_(doc.at("relations")),
        joins_(doc.at("joins")) {}

  // The order carries proofs forward: relations() shows that elements are valid paths before
  // carried() looks up their classes, and joins run by rising index so that a carried join can
  // rely on the earlier one it names.
  void check() {
    paths();
    declarations();
    classes();  // before the rest, which ask for the class of a path
    assignments();
    relations();
    for (std::size_t i = 0; i < joins_.size(); ++i)
      join(i);
    warnings();
  }

 private:
  // Does no range check: callers must have shown that the path is an index into paths_, and
  // classes() must have run.
  std::size_t classOf(const json& path) const { return classOf_[path.get<std::size_t>()]; }

  void paths() {
    for (std::size_t i = 0; i < paths_.size(); ++i)
      expect(!paths_[i].at("text").get<std::string>().empty() && isPosition(paths_[i]), "paths", i,
             "a path has a text and a position");
  }

  void declarations() {
    const json& structures = doc_.at("declarations").at("structures");
    const json& variables = doc_.at("declarations").at("variables");
    for (std::size_t i = 0; i < variables.size(); ++i) {
      const json& v = variables[i];
      // The prefix covers both "structure" and "structure pointer".
      const bool structure = v.at("kind").get<std::string>().starts_with("structure");
      expect(isOneOf(v.at("kind"), kVariableKinds) && isPosition(v), "variables", i,
             "a variable has a kind and a position");
      // The key must be present for exactly the structure kinds. Comparing that first keeps
      // v["structure"] from being read when it is absent, which operator[] on a const value does
      // not allow.
      expect(structure == v.contains("structure") && (!structure || v["structure"].is_null() ||
                                                      isIndexInto(v["structure"], structures)),
             "variables", i, "a structure variable names a definition or none");
    }
    for (std::size_t i = 0; i < structures.size(); ++i) {
      expect(structures[i].at("completed").is_boolean() && isPosition(structures[i]), "structures",
             i, "a definition has a position and says whether it is completed");
      for (const json& f : structures[i].at("fields"))
        expect(isOneOf(f.at("kind"), kVariableKinds) && isPosition(f), "structures", i,
               "a field has a kind and a position");
    }
  }

  // Every path once, the members in set order, the classes in the order of
  // their first members.
  void classes() {
    const json& classes = doc_.at("classes");
    // The number of classes is no valid class index, so it marks a path not yet claimed. With
    // three paths and the classes [0,2] and [1], the table goes from {2,2,2} to {0,1,0}.
    classOf_.assign(paths_.size(), classes.size());
    for (std::size_t c = 0; c < classes.size(); ++c) {
      const json& members = classes[c].at("members");
      // is_sorted lets equal neighbours pass, so adjacent_find is needed to make the order strict:
      // [2,5,5] is sorted but is refused here.
      expect(!members.empty() && std::is_sorted(members.begin(), members.end()) &&
                 std::adjacent_find(members.begin(), members.end()) == members.end(),
             "classes", c, "a class has members, in set order");
      // Both first members exist, as this class and the one before it have been shown to be
      // non-empty.
      expect(c == 0 || members[0] > classes[c - 1]["members"][0], "classes", c,
             "the classes come in the order of their first members");
      expect(std::find(members.begin(), members.end(), classes[c].at("representative")) !=
                 members.end(),
             "classes", c, "the representative is a member");
      for (const json& m : members) {
        // The index test must come first, since it guards the lookup in classOf_. A path that
        // already has a class is refused, so classes cannot overlap.
        expect(isIndexInto(m, paths_) && classOf_[m.get<std::size_t>()] == classes.size(),
               "classes", c, "a member is a path of no other class");
        classOf_[m.get<std::size_t>()] = c;
      }
    }
    // Members were shown to be in one class at most; this adds that no path is left out.
    for (std::size_t e = 0; e < paths_.size(); ++e)
      expect(classOf_[e] < classes.size(), "paths", e, "a path is in a class");
  }

  void assignments() {
    for (std::size_t i = 0; i < assignments_.size(); ++i) {
      const json& s = assignments_[i];
      const json &left = s.at("left"), &right = s.at("right");
      expect(isPosition(s) && isPosition(left) && isPosition(right), "assignments", i,
             "an assignment and its sides have positions");
      expect(isPathOrNull(left.at("path"), paths_) && isPathOrNull(right.at("path"), paths_),
             "assignments", i, "a side is a path or none");
      expect(isOneOf(s.at("effect"), kEffects) && s.at("unterminated").is_boolean(), "assignments",
             i, "an assignment has an effect");
      const std::string effect = s["effect"].get<std::string>();
      const bool paths = !left["path"].is_null() && !right["path"].is_null();
      // Three facts must agree: the effect is "dropped", recorded is false, and number is an
      // object. For any other effect, recorded is true and number is not an object.
      expect((effect == "dropped") == !s.at("recorded").get<bool>() &&
                 (effect == "dropped") == s.at("number").is_object(),
             "assignments", i, "an assignment is dropped, and not recorded, for its number");
      // A dropped assignment is exempt. For the others, "side not a path" must go with at least
      // one null side, so "merged" and "one class already" need two paths.
      expect(effect == "dropped" || (effect == "side not a path") == !paths, "assignments", i,
             "a recorded assignment merges when both its sides are paths");
      // The join key must exist even when there is none, as null; at() throws if it is missing.
      expect((effect == "merged") == !s.at("join").is_null(), "assignments", i,
             "a merged assignment has a join");
      if (effect == "merged") assignmentJoin(i);
    }
  }

  void assignmentJoin(std::size_t i) {
    const json& s = assignments_[i];
    expect(isIndexInto(s["join"], joins_), "assignments", i, "a join is a join");
    const json& j = joins_[s["join"].get<std::size_t>()];
    // With the reverse check in join(), this makes the links between merged assignments and their
    // joins one to one.
    expect(j.at("cause") == "assignment" && j.at("assignment") == i, "assignments", i,
           "an assignment's join is caused by it");
    // The order counts: the left path first, then the right.
    expect(j.at("paths") == json::array({s["left"]["path"], s["right"]["path"]}), "assignments", i,
           "an assignment's join is of its sides");
  }

  void relations() {
    for (std::size_t k = 0; k < relations_.size(); ++k) {
      const json& r = relations_[k];
      expect(isIndexInto(r.at("element"), paths_) && isPathOrNull(r.at("target"), paths_) &&
                 !r.at("label").get<std::string>().empty(),
             "relations", k, "a relation is of a path, with a label, to a path or none");
      // Equal neighbours are allowed because one element may have several relations: elements 0,
      // 0, 2 pass, while 0, 2, 1 fail at the third.
      expect(k == 0 || relations_[k - 1]["element"] <= r["element"], "relations", k,
             "the relations come element by element");
    }
  }

  void join(std::size_t i) {
    const json& j = joins_[i];
    const json &paths = j.at("paths"), &merge = j.at("merge");
    expect(j.at("number") == i + 1, "joins", i, "a join's number is one more than its index");
    expect(paths.size() == 2 && merge.size() == 2 && isIndexInto(paths[0], paths_) &&
               isIndexInto(paths[1], paths_) && isIndexInto(merge[0], paths_) &&
               isIndexInto(merge[1], paths_),
           "joins", i, "a join is of two paths, by a merge of two paths");
    const std::size_t c = classOf(paths[0]);
    // The classes are the final ones, so whatever a join brought together must be found in a
    // single class.
    expect(classOf(paths[1]) == c && classOf(merge[0]) == c && classOf(merge[1]) == c, "joins", i,
           "a join's paths and merge are of one class");
    if (j.at("cause") == "assignment") {
      expect(isIndexInto(j.at("assignment"), assignments_) &&
                 assignments_[j["assignment"].get<std::size_t>()].at("join") == i,
             "joins", i, "an assignment's join is the join of that assignment");
      return;
    }
    expect(j["cause"] == "carried", "joins", i, "a join is caused by an assignment or carried");
    carried(i);
  }

  void carried(std::size_t i) {
    const json& j = joins_[i];
    const json& along = j.at("relations");
    // Pointing strictly backwards rules out cycles. Join 0 cannot be carried, so following "from"
    // always ends at a join caused by an assignment.
    expect(j.at("from").is_number_unsigned() && j["from"].get<std::size_t>() < i, "joins", i,
           "a carried join comes from an earlier join");
    expect(
        along.size() == 2 && isIndexInto(along[0], relations_) && isIndexInto(along[1], relations_),
        "joins", i, "a carried join is carried along two relations");
    const json &r0 = relations_[along[0].get<std::size_t>()],
               &r1 = relations_[along[1].get<std::size_t>()];
    expect(r0["label"] == r1["label"], "joins", i, "the two relations have one label");
    // The targets match the paths by position. If join 0 is of paths 1 and 4, and relations with
    // one label lead from 1 to 2 and from 4 to 5, the carried join has the paths [2,5]. A null
    // target fails, as the paths are known to be indices.
    expect(r0["target"] == j["paths"][0] && r1["target"] == j["paths"][1], "joins", i,
           "a carried join is of its relations' targets");
    // One path is enough to find the class, because join() has already shown that both paths of
    // the earlier join share it.
    const std::size_t from = classOf(joins_[j["from"].get<std::size_t>()]["paths"][0]);
    expect(classOf(r0["element"]) == from && classOf(r1["element"]) == from, "joins", i,
           "the relations are of the class of the join carried from");
  }

  void warnings() {
    const json& warnings = doc_.at("warnings");
    for (std::size_t i = 0; i < warnings.size(); ++i) {
      const json& w = warnings[i];
      expect(isWarningKind(w.at("kind")) && isPosition(w) &&
                 !w.at("message").get<std::string>().empty(),
             "warnings", i, "a warning has a kind, a position and a message");
      // Pairs compare by line and then by column, so 3:9 comes before 4:1. Several warnings may
      // share a position.
      const auto at = [](const json& o) {
        return std::pair(o["line"].get<std::uint32_t>(), o["column"].get<std::uint32_t>());
      };
      expect(i == 0 || at(warnings[i - 1]) <= at(w), "warnings", i,
             "the warnings come in order of position");
    }
  }

  const json& doc_;
  const json &paths_, &assignments_, &relations_, &joins_;
  std::vector<std::size_t> classOf_;  // by path; the number of classes for none yet
};

}  // namespace

// An empty result means that every rule held; otherwise only the first failure is told.
std::string brokenJsonInvariant(const nlohmann::json& doc) {
  try {
    Invariants(doc).check();
  } catch (const Broken& b) {
    return b.what;
  } catch (const json::exception& e) {
    return std::string("the document's shape: ") + e.what();
  }
  return {};
}

}  // namespace aliasclasses::checks
