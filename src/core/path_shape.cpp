// The steps and names read from a path's text.
#include "core/path_shape.h"

namespace aliasclasses {

// The first position from `from` on whose byte is a delimiter (or, with
// `is` false, is not one); the size of the text when there is none.
namespace {

std::size_t skipTo(std::string_view text, std::size_t from, Delimiters d, bool is) {
  while (from < text.size() && d(text[from]) != is)
    ++from;
  return from;
}

}  // namespace

Split split(std::string_view text, Delimiters d) {
  Split s;
  s.rest = text;
  const std::size_t a = skipTo(text, 0, d, false);
  if (a == text.size()) return s;
  const std::size_t aEnd = skipTo(text, a, d, true);
  s.first = text.substr(a, aEnd - a);
  if (aEnd == text.size()) return s;
  s.rest = text.substr(0, aEnd);
  const std::size_t b = skipTo(text, aEnd + 1, d, false);
  if (b == text.size()) return s;
  s.second = text.substr(b, skipTo(text, b, d, true) - b);
  s.two = true;
  return s;
}

std::string_view baseName(std::string_view path) {
  std::size_t i = 0;
  while (i < path.size() && !isLetterOrDigit(path[i]))
    ++i;
  std::size_t end = i;
  while (end < path.size() && isLetterOrDigit(path[end]))
    ++end;
  return path.substr(i, end - i);
}

std::string_view lastField(std::string_view path) {
  const std::size_t dot = path.rfind('.'), arrow = path.rfind("->");
  std::size_t at = std::string_view::npos;
  if (dot != std::string_view::npos) at = dot + 1;
  if (arrow != std::string_view::npos && (at == std::string_view::npos || arrow + 2 > at))
    at = arrow + 2;
  if (at == std::string_view::npos) return {};
  return baseName(path.substr(at));
}

}  // namespace aliasclasses
