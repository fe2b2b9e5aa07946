// The report.
#include "report.h"

namespace aliasclasses {

void writeReport(const Result& result, TextOut& out) {
  out.put("\n The equivalence classes : \n");
  for (std::uint32_t c = 0; c < result.classCount(); ++c) {
    const std::uint32_t first = result.firstMember(c);
    out.put("\n { ");
    out.put(result.path(first));
    out.put(" ");
    for (std::uint32_t m = result.nextMember(first); m != kNone; m = result.nextMember(m)) {
      out.put(" , ");
      out.put(result.path(m));
      out.put(" ");
    }
    out.put("}");
  }
  out.put("\n");
}

}  // namespace aliasclasses
