// The streamed JSON layout against dump(2) of the same document held whole:
// containers opened and closed one at a time, small values at any depth,
// empty containers, and strings that need escaping.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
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

// The compact style is dump()'s form of the same document, at any depth,
// and gives the same bytes to a string as to a file.
TEST(JsonStream, TheCompactStyleIsWhatDumpWrites) {
  for (const Json& v : smallValues()) {
    std::string text;
    {
      TextOut out(text);
      JsonStream s(out, kMessageStyle);
      s.openArray();
      stream(s, v);
      s.openObject();
      s.key("deep");
      stream(s, v);
      s.close();
      s.close();
    }
    const Json whole = Json::array({v, {{"deep", v}}});
    EXPECT_EQ(text, whole.dump()) << v.dump();
  }
}

// A document longer than the room the writer asks for at once, with
// strings longer than it too, arrives whole and in order in a file.
TEST(JsonStream, ALongDocumentArrivesWholeInAFile) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  Json whole = Json::array();
  {
    TextOut out(file);
    JsonStream s(out, kMessageStyle);
    s.openArray();
    for (std::uint32_t i = 0; i < 20000; ++i) {
      const std::string text(i % 5000, static_cast<char>('a' + i % 26));
      s.openObject();
      s.key("i");
      s.number(i);
      s.key("text");
      s.string(text);
      s.close();
      whole.push_back({{"i", i}, {"text", text}});
    }
    s.close();
  }
  std::rewind(file);
  std::string read;
  char chunk[1 << 16];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
    read.append(chunk, n);
  std::fclose(file);
  EXPECT_EQ(read, whole.dump());
}

// Bytes that are no UTF-8 become U+FFFD in the message style, as dump()'s
// replacing handler writes them: one for each longest start of a sequence
// that does not go on, one for each byte that starts none.
TEST(JsonStream, IllFormedBytesAreReplacedAsDumpReplacesThem) {
  const std::vector<std::string> texts = {
      "\xFF",             "a\xC3",         "\xC3(",          "\xE2\x82",   "\xE2\x82(",
      "\xF0\x9F\x98",     "\xF0\x9F\x98!", "\xED\xA0\x80",   "\xC0\xAF",   "\xE0\x80\x80",
      "\xF4\x90\x80\x80", "\x80\x80",       "\xC3\xA9\xFF\n", "ok \\ \"\x01"};
  for (const std::string& text : texts) {
    std::string written;
    {
      TextOut out(written);
      JsonStream s(out, kMessageStyle);
      s.string(text);
    }
    EXPECT_EQ(written, Json(text).dump(-1, ' ', false, Json::error_handler_t::replace))
        << testing::PrintToString(text);
  }
}

// The short ways of writing (a key named in the program, a key of any
// text, an object of numbers, members written once) give what the plain
// calls give, in both styles.
TEST(JsonStream, ShortWaysWriteWhatThePlainCallsWrite) {
  const auto write = [](JsonStyle style, bool shortWays) {
    std::string text;
    TextOut out(text);
    JsonStream s(out, style);
    s.openObject();
    s.key("range");
    if (shortWays) {
      s.numbers({"line", "character"}, 4294967295u, std::int64_t{-9223372036854775807 - 1});
    } else {
      s.openObject();
      s.key(std::string_view("line"));
      s.number(4294967295u);
      s.key(std::string("character"));
      s.number(std::int64_t{-9223372036854775807 - 1});
      s.close();
    }
    s.key("a key longer than a short one is, by far");
    s.number(1);
    s.key(std::string_view("<&> \"q\""));
    s.number(2);
    s.close();
    s.flush();
    return text;
  };
  for (const JsonStyle style : {kDocumentStyle, kMessageStyle})
    EXPECT_EQ(write(style, true), write(style, false));
  Json whole = {{"range", {{"line", 4294967295u}, {"character", INT64_MIN}}},
                {"a key longer than a short one is, by far", 1},
                {"<&> \"q\"", 2}};
  EXPECT_EQ(write(kMessageStyle, true), whole.dump());

  std::string members;
  {
    TextOut out(members);
    JsonStream s(out, kMessageStyle);
    s.openArray();
    for (int i = 0; i < 2; ++i) {
      s.openObject();
      s.writtenMembers(R"("uri":"f","version":-3)");
      s.key("lens");
      s.number(i);
      s.close();
    }
    s.close();
  }
  EXPECT_EQ(members, R"([{"uri":"f","version":-3,"lens":0},{"uri":"f","version":-3,"lens":1}])");
}

}  // namespace
}  // namespace aliasclasses
