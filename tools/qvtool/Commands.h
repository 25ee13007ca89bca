// The sub-commands of qvtool; each returns the process exit code.
#pragma once

namespace qv::tool {

int RunList(int argc, char** argv);   // argv[0] is "list"
int RunIcs(int argc, char** argv);    // argv[0] is "ics"
int RunSkin(int argc, char** argv);   // argv[0] is "skin"
int RunQuery(int argc, char** argv);  // argv[0] is "query"
int RunSettings(int argc, char** argv);  // argv[0] is "settings"

}  // namespace qv::tool
