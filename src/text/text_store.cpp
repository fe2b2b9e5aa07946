// Texts kept as offsets.
#include "text/text_store.h"

#include "text/out_of_memory.h"

namespace aliasclasses {

TextStore::Ref TextStore::keep(std::string_view text, bool stable) {
  // The size's top bit marks a copy, so the size itself must leave it clear.
  if (text.size() >= kCopied) outOfMemory();
  const char* begin = source_.data();
  // The end may touch the source's end, so a text that is its tail still counts as inside.
  const bool inSource = stable && !source_.empty() && text.data() >= begin &&
                        text.data() + text.size() <= begin + source_.size() &&
                        static_cast<std::size_t>(text.data() - begin) < UINT32_MAX;
  const auto size = static_cast<std::uint32_t>(text.size());
  if (inSource) return {static_cast<std::uint32_t>(text.data() - begin), size};
  if (copies_.size() + text.size() > UINT32_MAX) outOfMemory();
  const auto offset = static_cast<std::uint32_t>(copies_.size());
  // Appending may move the buffer: offsets stay good, but views of earlier copies may not.
  copies_.append(text);
  return {offset, size | kCopied};
}

}  // namespace aliasclasses
