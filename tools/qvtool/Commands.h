// The sub-commands of qvtool; each returns the process exit code. argv[0] is the command's
// name; the encoding options are taken out before a command sees its arguments.
#pragma once

#include "tools/qvtool/Output.h"

namespace qv::tool {

// Where a command writes: its results and its messages, each in the encoding its place takes.
struct Console {
  Output& out;
  Output& err;
};

int RunList(int argc, char** argv, Console& console);
int RunIcs(int argc, char** argv, Console& console);
int RunImport(int argc, char** argv, Console& console);
int RunSkin(int argc, char** argv, Console& console);
int RunQuery(int argc, char** argv, Console& console);
int RunSettings(int argc, char** argv, Console& console);

}  // namespace qv::tool
