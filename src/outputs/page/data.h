// The page's data blocks, each one JSON value that the script parses when
// it needs it: what it draws from, the relations, the joins, and the
// warnings in blocks of their own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "outputs/page/places.h"
#include "outputs/page/script_data.h"
#include "outputs/warning_text.h"
#include "text/text_out.h"

namespace aliasclasses::htmlpage {

// What the page draws from: the file name, the source and its places, the
// paths and the classes (the warnings come in blocks of their own), and
// when there are more warnings than the list shows, the lines of the
// others and what the list and the margin say of them; with `ownText`, for
// a host that has the source, neither the source nor the places, which
// such a host reads apart (writeBinaryPlaces).
void writeViewData(const PageData& page, std::string_view file, TextOut& text,
                   bool ownText = false);

// What the panel reads, once a class is pinned: the labels and relations.
void writeRelationData(const PageData& page, TextOut& text);

// What the chains read, once one is asked for: the joins and their forest.
void writeJoinData(const PageData& page, TextOut& text);

// Writes warning i as [line, column, message, kind]; returns about the
// bytes it took: those of its message before escaping, of its kind, and as
// many as its numbers and quotes may.
std::uint64_t writeWarning(ScriptData& out, const PageData& page, std::size_t i);

// A browser reads each block of data as one string, and holds none longer
// than about 512 MiB: a block of warnings ends after the one that brings
// it past kBlockBytes (escaping a byte of a message takes at most six).
constexpr std::uint64_t kBlockBytes = 16u << 20;

// The warnings that the list shows, the first kListedWarnings, as above
// in blocks of about kBlockBytes each, at least one; start(k) is called
// before block k. The view data gives the lines of the others, for the
// margin marks every warning: a flood of them worded in full would make
// the page many times its input.
template <class Start>
void writeWarningBlocks(const PageData& page, TextOut& text, Start&& start) {
  const std::size_t count = std::min<std::size_t>(page.r.warningCount(), kListedWarnings);
  std::size_t i = 0, block = 0;
  do {
    start(block++);
    ScriptData out(text, kScriptStyle);
    out.openArray();
    for (std::uint64_t bytes = 0; i < count && bytes < kBlockBytes; ++i)
      bytes += writeWarning(out, page, i);
    out.close();
  } while (i < count);
}

}  // namespace aliasclasses::htmlpage
