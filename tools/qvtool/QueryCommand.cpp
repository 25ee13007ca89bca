// qvtool query: asks a running copy over the query protocol (Windows build only).
#include <cstdio>

#include "tools/qvtool/Commands.h"

namespace qv::tool {

int RunQuery(int, char**) {
  std::fprintf(stderr, "qvtool: 'query' needs the Windows build (qvtool.exe under Windows or Wine)\n");
  return 2;
}

}  // namespace qv::tool
