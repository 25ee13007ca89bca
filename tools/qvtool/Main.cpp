// qvtool: prints the panes for a day, checks skin archives, and queries a running copy.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: qvtool list|skin|query ...\n");
    return 2;
  }
  std::fprintf(stderr, "qvtool: unknown command '%s'\n", argv[1]);
  return 2;
}
