// qvtool: prints the panes for a day, checks skin archives, and queries a running copy.
#include <cstdio>
#include <cstring>

#include "tools/qvtool/Commands.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: qvtool list [--date YYYY-MM-DD] [--period N] [--short] [--show-day] [--thousand]\n"
               "                   [--no-yesterday] [--lang FILE] [--title] [--utf8] FILE...\n"
               "       qvtool ics [--from YYYY-MM-DD] [--days N] [--lang FILE] [--thousand] FILE... > out.ics\n"
               "       qvtool skin [--utf8] FILE.qvs\n"
               "       qvtool query [--utf8] [--records] CODE   (Windows build: asks a running copy, CODE 0 to 6)\n"
               "       qvtool settings [--utf8]  (Windows build: the stored settings, one value a line)\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage();
    return 2;
  }
  const char* command = argv[1];
  if (std::strcmp(command, "list") == 0) return qv::tool::RunList(argc - 1, argv + 1);
  if (std::strcmp(command, "ics") == 0) return qv::tool::RunIcs(argc - 1, argv + 1);
  if (std::strcmp(command, "skin") == 0) return qv::tool::RunSkin(argc - 1, argv + 1);
  if (std::strcmp(command, "query") == 0) return qv::tool::RunQuery(argc - 1, argv + 1);
  if (std::strcmp(command, "settings") == 0) return qv::tool::RunSettings(argc - 1, argv + 1);
  std::fprintf(stderr, "qvtool: unknown command '%s'\n", command);
  Usage();
  return 2;
}
