// Long strings of a message read apart from the rest: the value is the
// one the JSON library gives for the whole body, or nothing is claimed.
#include <gtest/gtest.h>

#include <string>

#include "lsp/long_strings.h"

namespace aliasclasses::lsp {
namespace {

using nlohmann::json;

// Strings of 8 bytes or more, as written, are read apart here.
constexpr std::size_t kLong = 8;

TEST(LongStrings, TheValueIsTheLibrarysOwn) {
  const std::string cases[] = {
      R"({"text":"int x, *p;\n\tp = &x;\r\n"})",
      R"({"a":"short","text":"a \"quoted\" \\ and \/ \b\f"})",
      // Escaped and raw characters beyond ASCII, a surrogate pair as one.
      R"(["\u00e9\u20ac\ud83d\ude00 and \u0000 end", "é€😀 raw text"])",
      // A long key, and a key given twice keeps its last value.
      R"({"a long key here":1,"k":"first value","k":"second value",)"
      R"("n":[1,-2,3.5,true,false,null,{"deep":["long string inside"]}]})",
      R"(  "a long string alone"  )",
  };
  for (const std::string& body : cases) {
    const std::optional<json> value = parseWithLongStrings(body, kLong);
    ASSERT_TRUE(value) << body;
    EXPECT_EQ(*value, json::parse(body)) << body;
    EXPECT_EQ(value->dump(), json::parse(body).dump()) << body;
  }
}

// Plain characters are looked at several at a time: what ends a run is
// found at whichever byte it stands on, and only what is special ends one.
TEST(LongStrings, WhatEndsARunIsFoundAtAnyByte) {
  const std::string specials[] = {"\\\"", "\\\\", "\\n", "\\u0041", "\xc3\xa9", "\x7f", " ", "~"};
  for (std::size_t before = 0; before < 17; ++before)
    for (const std::string& special : specials) {
      const std::string body = "[\"" + std::string(before, 'a') + special + "bcdefghijk\"]";
      const std::optional<json> value = parseWithLongStrings(body, kLong);
      ASSERT_TRUE(value) << body;
      EXPECT_EQ(*value, json::parse(body)) << body;
      const std::string control = "[\"" + std::string(before, 'a') + "\x1f" + "bcdefghijk\"]";
      EXPECT_FALSE(parseWithLongStrings(control, kLong)) << before;
    }
}

// Where the library would refuse the body or mend a string, nothing is
// claimed, and the caller parses it whole as before.
TEST(LongStrings, WhatTheLibraryRefusesOrMendsIsLeftToIt) {
  const std::string cases[] = {
      R"({"text":"a lone \ud83d surrogate"})",
      R"({"text":"a lone \ude00 low one"})",
      R"({"text":"a bad \x escape here"})",
      R"({"text":"a short \u12 escape"})",
      "{\"text\":\"a raw\ncontrol character\"}",
      "{\"text\":\"bytes \xff\xfe not UTF-8\"}",
      "{\"text\":\"an overlong \xc0\xaf form\"}",
      R"({"text":"never closed)",
      R"({"text":"a long string", })",
      R"({"text":"a long string"} trailing)",
  };
  // Short strings alone: nothing to read apart.
  EXPECT_FALSE(parseWithLongStrings(R"({"t":"x","n":[1,2]})", kLong));
  for (const std::string& body : cases)
    EXPECT_FALSE(parseWithLongStrings(body, kLong)) << body;
}

}  // namespace
}  // namespace aliasclasses::lsp
