// The streamed JSON layout against dump(2) of the same document held whole:
// containers opened and closed one at a time, small values at any depth,
// empty containers, and strings that need escaping.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "outputs/json_stream.h"

namespace aliasclasses {
namespace {

using Json = nlohmann::ordered_json;

// The values a document may hold, each the stream's calls can make.
std::vector<Json> smallValues() {
  return {
      nullptr,
      true,
      0,
      4294967295u,
      "",
      "quote \" backslash \\ slash / tab \t newline \n nul " + std::string(1, '\0') +
          " \x01\x1f\x7f",
      "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
      Json::array(),
      Json::object(),
      Json::array({Json::array(), Json::object(), Json::array({Json::array()})}),
      {{"fields", Json::array()}, {"inner", {{"deeper", Json::object()}, {"list", {1, 2}}}}},
      {{"z", 1}, {"a", 2}},  // kept in insertion order
  };
}

// Writes `v` through the stream's calls, as the writers of the documents do.
void stream(JsonStream& s, const Json& v) {
  if (v.is_object()) {
    s.openObject();
    for (const auto& [key, value] : v.items()) {
      s.key(key);
      stream(s, value);
    }
    s.close();
  } else if (v.is_array()) {
    s.openArray();
    for (const Json& value : v)
      stream(s, value);
    s.close();
  } else if (v.is_string()) {
    s.string(v.get<std::string>());
  } else if (v.is_boolean()) {
    s.boolean(v.get<bool>());
  } else if (v.is_null()) {
    s.null();
  } else {
    s.number(v.get<std::uint64_t>());
  }
}

// `v` in a document that puts it at depths 1 to 4, beside empty containers
// opened and closed by the stream itself, made both ways.
std::pair<std::string, std::string> streamedAndWhole(const Json& v) {
  std::string text;
  {
    TextOut out(text);
    JsonStream s(out);
    s.openObject();
    s.key("top");
    stream(s, v);
    s.key("list");
    s.openArray();
    stream(s, v);
    s.openArray();
    s.close();
    s.openObject();
    s.key("deep");
    s.openArray();
    stream(s, v);
    s.close();
    s.key("none");
    s.openObject();
    s.close();
    s.close();
    s.close();
    s.close();
  }
  Json whole = Json::object();
  whole["top"] = v;
  whole["list"] = {v, Json::array(), {{"deep", Json::array({v})}, {"none", Json::object()}}};
  return {text, whole.dump(2)};
}

TEST(JsonStream, LaysOutEveryValueAsDumpDoesAtAnyDepth) {
  for (const Json& v : smallValues()) {
    const auto [streamed, whole] = streamedAndWhole(v);
    EXPECT_EQ(streamed, whole) << v.dump();
  }
}

// The scalars written without a value made first give the bytes of their
// dump, in a key's place and in an array's.
TEST(JsonStream, ScalarsWrittenAtOnceAreTheirDump) {
  const std::string awkward =
      "q \" b \\ t \t n \n r \r f \f b \b nul " + std::string(1, '\0') + " \x01\x1f\x7f \xC3\xA9";
  std::string text;
  {
    TextOut out(text);
    JsonStream s(out);
    s.openObject();
    s.key("n");
    s.number(4294967295u);
    s.key("zero");
    s.number(0);
    s.key(awkward);
    s.string(awkward);
    s.key("list");
    s.openArray();
    s.boolean(true);
    s.boolean(false);
    s.null();
    s.string("");
    s.close();
    s.close();
  }
  Json whole = Json::object();
  whole["n"] = 4294967295u;
  whole["zero"] = 0;
  whole[awkward] = awkward;
  whole["list"] = {true, false, nullptr, ""};
  EXPECT_EQ(text, whole.dump(2));
}

TEST(JsonStream, AValueAloneIsItsDump) {
  for (const Json& v : smallValues()) {
    std::string text;
    TextOut out(text);
    JsonStream s(out);
    stream(s, v);
    EXPECT_EQ(text, v.dump(2));
  }
}

TEST(JsonStream, AnEmptyContainerIsItsTwoBrackets) {
  std::string text;
  TextOut out(text);
  JsonStream s(out);
  s.openArray();
  s.openObject();
  s.close();
  s.openArray();
  s.close();
  s.close();
  EXPECT_EQ(text, "[\n  {},\n  []\n]");
}

}  // namespace
}  // namespace aliasclasses
