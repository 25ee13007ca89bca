// qvtool list: not built yet.
#include <cstdio>

#include "tools/qvtool/Commands.h"

namespace qv::tool {

int RunList(int, char**) {
  std::fprintf(stderr, "qvtool: 'list' is not available in this build yet\n");
  return 2;
}

}  // namespace qv::tool
