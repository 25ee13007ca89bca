// The composition of a file of one line.
#include "engine/OneLineCompose.h"

#include <vector>

namespace qv {

std::string ComposeOneLine(const ComposeContext& context, int period) {
  std::vector<DateFileEntry> list(1);
  list[0].path = "line";
  MessagePane pane;
  std::string title;
  ComposeList(context, list, pane, title, period);
  return std::move(pane.text);
}

}  // namespace qv
