// How far the texts that the outputs point at reach: the places where the
// sides name paths, their parts on each line, and the subject of each
// warning. The page marks the places with them and the language server
// gives them as ranges; both read them from here.
#include <algorithm>
#include <cstring>

#include "analysis/result_state.h"
#include "core/tokens.h"
#include "record/warnings.h"

namespace aliasclasses {

namespace {

// How far `side` covers `input` from `start` up to `limit`: its characters
// in order, with the bytes between them that the scanner skips taken along
// (any byte but a letter or digit that is not the one due); it stops at
// the first letter or digit that differs, and ends on the last character
// matched. The first byte must match, or it covers nothing.
std::size_t coveredEnd(std::string_view input, std::size_t start, std::size_t limit,
                       std::string_view side) {
  std::size_t matched = 0, end = start;
  for (std::size_t i = start; i < limit && matched < side.size(); ++i) {
    if (input[i] == side[matched]) {
      ++matched;
      end = i + 1;
    } else if (matched == 0 || isLetterOrDigit(input[i])) {
      break;
    }
  }
  return end;
}

// The letters and digits from `at`: a name, a number or a type keyword.
std::size_t wordLength(std::string_view input, std::size_t at) {
  std::size_t end = at;
  while (end < input.size() && isLetterOrDigit(input[end]))
    ++end;
  return end - at;
}

// What a warning quotes of the input, where it points: the text it is
// about, or none for the kinds whose subject is a fixed token or a word.
std::string_view subjectText(const Result& r, const Result::WarningAt& w) {
  switch (kindOf(w.kind).extent) {
    case Extent::Number:
      return r.assignmentNumber(w.assignment);
    case Extent::Side:
      return r.assignmentText(w.assignment, !w.left);
    case Extent::Path:
      return r.path(w.path);
    case Extent::FirstText:
      return w.a;
    case Extent::SecondText:
      return w.b;
    case Extent::LeftPath: {
      const std::uint32_t path = r.assignment(w.assignment).left.path;
      return path == kNone ? r.assignmentText(w.assignment, false) : r.path(path);
    }
    case Extent::OneByte:
    case Extent::TwoBytes:
    case Extent::Character:
    case Extent::Word:
      return {};
  }
  return {};
}

// The length of the fixed token a warning of the other kinds points at.
std::size_t tokenLength(const Result::WarningAt& w, std::string_view input) {
  switch (kindOf(w.kind).extent) {
    case Extent::TwoBytes:
      return 2;
    case Extent::OneByte:
      return 1;
    case Extent::Character:  // its UTF-8 bytes
      return w.codePoint < 0x800 ? 2 : 3;
    default:
      return wordLength(input, w.at);
  }
}

}  // namespace

// The sides of the recorded assignments that are paths, in input order (a
// left side starts after the assignment before, a right side after its
// "="), each as far as its path's text reaches, short of the next place.
std::vector<Result::Place> findPlaces(const Result& r) {
  std::vector<Result::Place> places;
  places.reserve(std::size_t{2} * r.assignmentCount());  // what is not taken is not touched
  Result::Cursor cursor;
  for (std::uint32_t i = 0; i < r.assignmentCount(); ++i) {
    const Result::Assignment a = r.assignment(i, cursor);
    if (!a.recorded) continue;
    for (const Result::Side* side : {&a.left, &a.right})
      if (side->path != kNone) places.push_back({side->at, side->at, side->path, side == &a.left});
  }
  const std::string_view input = r.input();
  for (std::size_t k = 0; k < places.size(); ++k) {
    Result::Place& p = places[k];
    const std::size_t limit = k + 1 < places.size() ? places[k + 1].start : input.size();
    p.end = static_cast<std::uint32_t>(coveredEnd(input, p.start, limit, r.path(p.path)));
    p.overLines = std::memchr(input.data() + p.start, '\n', p.end - p.start) != nullptr;
  }
  return places;
}

// Each line's part runs from the first character of the path matched on
// it to the last, as coveredEnd() matched them: every byte of the place is
// either the character due or one skipped.
std::vector<Result::Span> Result::placeParts(PlaceId i) const {
  const Place p = place(i);
  if (!p.overLines) return {{p.start, p.end}};
  const std::string_view input = this->input(), side = path(p.path);
  std::vector<Span> parts;
  std::size_t matched = 0;
  bool open = false;
  for (std::uint32_t at = p.start; at < p.end; ++at) {
    if (input[at] == '\n') {
      open = false;
    } else if (matched < side.size() && input[at] == side[matched]) {
      ++matched;
      if (!open) parts.push_back({at, at});
      open = true;
      parts.back().end = at + 1;
    }
  }
  return parts;
}

Result::Span Result::warningSpan(WarningId i) const {
  const WarningAt w = warning(i);
  const std::string_view input = this->input();
  if (w.at >= input.size()) return {w.at, w.at};
  const std::string_view text = subjectText(*this, w);
  std::size_t length = 0;
  if (!text.empty()) {
    length = input.substr(w.at).starts_with(text) ? text.size()
                                                  : coveredEnd(input, w.at, input.size(), text) - w.at;
  } else {
    length = tokenLength(w, input);
  }
  if (length == 0) length = wordLength(input, w.at);
  length = std::clamp<std::size_t>(length, 1, input.size() - w.at);
  return {w.at, static_cast<std::uint32_t>(w.at + length)};
}

}  // namespace aliasclasses
