// How a path's text is read: its shape and words, the steps the prefix
// pass records from it, and the names the language server looks up.
#include "core/path_shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace aliasclasses {
namespace {

// The steps as "base label" each, "&" before an address step's base and
// "?" for a split that found no base.
std::vector<std::string> steps(std::string_view path) {
  const PathSteps s = pathSteps(path);
  std::vector<std::string> out;
  for (std::uint32_t k = 0; k < s.count; ++k) {
    const PathStep& t = s.step[k];
    std::string step = t.address ? "&" : "";
    step.append(t.based ? t.base : "?").append(" ").append(t.label);
    out.push_back(step);
  }
  return out;
}

TEST(PathShape, EachTextIsReadOneWay) {
  using enum PathShape;
  struct Case {
    std::string_view text;
    PathShape shape;
    std::string_view a, b;
    std::vector<std::string> steps;
    std::string_view base, field;
  };
  const std::vector<Case> cases = {
      {"p", Plain, "p", "", {}, "p", ""},
      {"p2", Plain, "p2", "", {}, "p2", ""},
      {"*p", Deref, "p", "", {"p *"}, "p", ""},
      {"&x", Address, "x", "", {"&x *"}, "x", ""},
      {"s.f", Dot, "s", "f", {"s f"}, "s", "f"},
      {"p->f", Arrow, "p", "f", {"p f"}, "p", "f"},
      // The other texts: found by their text, their steps split as strtok does.
      {"**p", Other, "", "", {"*p *"}, "p", ""},
      {"*p->f", Other, "", "", {"p->f *", "*p f"}, "p", "f"},
      {"&s.f", Other, "", "", {"&s.f *", "&s f"}, "s", "f"},
      {"a.b.c", Other, "", "", {"a b"}, "a", "c"},
      {"p->f.g", Other, "", "", {"p f.g"}, "p", "g"},
      {"s.f->g", Other, "", "", {"s.f g", "s f"}, "s", "g"},
      {"p->", Other, "", "", {"? "}, "p", ""},
      {"1x", Other, "", "", {}, "1x", ""},
  };
  for (const Case& c : cases) {
    const ParsedPath p = parsePath(c.text);
    EXPECT_EQ(p.shape, c.shape) << c.text;
    EXPECT_EQ(p.a, c.a) << c.text;
    EXPECT_EQ(p.b, c.b) << c.text;
    EXPECT_EQ(steps(c.text), c.steps) << c.text;
    EXPECT_EQ(baseName(c.text), c.base) << c.text;
    EXPECT_EQ(lastField(c.text), c.field) << c.text;
  }
}

}  // namespace
}  // namespace aliasclasses
