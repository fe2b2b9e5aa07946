// The manual page lists, under -W, every kind of warning the program gives
// and no other, each named as the JSON document names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "outputs/warning_text.h"
#include "record/warnings.h"

namespace aliasclasses {
namespace {

using Names = std::multiset<std::string>;

// Every kind warningKindName knows; a kind is a value of one byte, and a value
// that is no kind is named "unknown".
Names programKinds() {
  Names kinds;
  for (int value = 0; value <= 255; ++value) {
    const std::string_view name = warningKindName(static_cast<Warning::Kind>(value));
    if (name != "unknown") kinds.emplace(name);
  }
  return kinds;
}

std::string unescaped(std::string roff) {
  for (std::size_t at = 0; (at = roff.find("\\-", at)) != std::string::npos; ++at)
    roff.erase(at, 1);
  return roff;
}

// The tags of the lists in the -W entry of the page: the line after each
// ".TP" between an ".RS" and its ".RE", each set in bold, up to the next
// option or section.
Names manualKinds(std::istream& page) {
  Names kinds;
  std::string line;
  while (std::getline(page, line) && line != ".BR \\-W \", \" \\-\\-warnings") {
  }
  bool inList = false, tag = false;
  for (std::string previous; std::getline(page, line); previous = line) {
    if (line.starts_with(".SH") || (!inList && previous == ".TP" && line.starts_with(".B")))
      break;
    if (line == ".RS" || line == ".RE") {
      inList = line == ".RS";
      continue;
    }
    if (inList && tag)
      kinds.insert(line.starts_with(".B ") ? unescaped(line.substr(3)) : "?" + line);
    tag = line == ".TP";
  }
  return kinds;
}

std::string missingFrom(const Names& some, const Names& all) {
  std::string missing;
  for (const std::string& name : all)
    if (some.count(name) < all.count(name)) missing += " " + name;
  return missing;
}

TEST(ManualPage, ListsTheWarningKindsOfTheProgram) {
  std::ifstream file(ALIASCLASSES_MAN_PAGE);
  ASSERT_TRUE(file) << "cannot read " << ALIASCLASSES_MAN_PAGE;
  const Names manual = manualKinds(file);
  const Names program = programKinds();
  ASSERT_EQ(program.count(std::string(warningKindName(Warning::SkippedBytes))), 1u);
  EXPECT_EQ(missingFrom(manual, program), "") << "kinds the manual page does not list under -W";
  EXPECT_EQ(missingFrom(program, manual), "")
      << "entries under -W that name no kind, or a kind twice";
}

}  // namespace
}  // namespace aliasclasses
