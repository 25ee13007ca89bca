// qvtool skin: not built yet.
#include <cstdio>

#include "tools/qvtool/Commands.h"

namespace qv::tool {

int RunSkin(int, char**) {
  std::fprintf(stderr, "qvtool: 'skin' is not available in this build yet\n");
  return 2;
}

}  // namespace qv::tool
