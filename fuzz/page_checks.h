// What the --html page and the playground's data hold together by, whatever
// the input and the file name: the rules the page's fuzz target and the
// module's check, and that the tests check on the corpus.
#pragma once

#include <string>
#include <string_view>

namespace aliasclasses::checks {

// The first rule that the page of `input` named `file` breaks, or an empty
// string when it keeps them all:
//   - its three data blocks are there, each parses as JSON, and none holds
//     a raw "<", "&", U+2028 or U+2029, which could end its script element
//     or a line of an older script parser;
//   - the data has every path of the --json document, and a place for each
//     side of an assignment that the document gives a path, on its line.
std::string brokenPageRule(std::string_view input, std::string_view file);
// The same for a page and the --json document of its input, as written.
std::string brokenPageRuleOf(std::string_view page, std::string_view document);

// The first rule that the playground's data (what the module writes for
// the page alone) breaks, or an empty string: its first line is the
// summary, a JSON string, and the three after it are the page's data
// blocks, byte for byte, each ended by a newline.
std::string brokenModuleRule(std::string_view input, std::string_view file);
// The same for a page and the module's lines for its input, as written.
std::string brokenModuleRuleOf(std::string_view page, std::string_view lines);

// A fuzz input as a file name and a program: the first byte gives the
// name's length (up to 63), the name follows, the program is the rest.
struct NamedInput {
  std::string_view file, program;
};
NamedInput splitNamedInput(std::string_view bytes);

}  // namespace aliasclasses::checks
