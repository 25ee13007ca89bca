// The sub-commands of qvtool; each returns the process exit code. Each gets its options and
// operands read against the option table, without a mistake in them and without --help.
#pragma once

#include "tools/qvtool/Options.h"
#include "tools/qvtool/Output.h"

namespace qv::tool {

// Where a command writes: its results and its messages, each in the encoding its place takes.
struct Console {
  Output& out;
  Output& err;
};

int RunList(const Arguments& arguments, Console& console);
int RunIcs(const Arguments& arguments, Console& console);
int RunImport(const Arguments& arguments, Console& console);
int RunSkin(const Arguments& arguments, Console& console);
int RunQuery(const Arguments& arguments, Console& console);
int RunSettings(const Arguments& arguments, Console& console);

}  // namespace qv::tool
