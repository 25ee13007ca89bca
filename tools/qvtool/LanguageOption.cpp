// The --lang option: the language file read quietly, so that it is named once, as what it is.
#include "tools/qvtool/LanguageOption.h"

namespace qv::tool {

bool ApplyLanguageOption(LanguageState& language, ReportingFileSystem& files, const std::string& path, Output& err,
                         const char* prefix, const char* fallback) {
  files.SetQuiet(true);
  const bool applied = ApplyLanguageFile(language, files, path);
  files.SetQuiet(false);
  if (applied) return true;
  const char* reason = UnreadableReason(path);
  err.Printf("%s: warning: the language file '%s' %s; %s\n", prefix, FromNative(path).c_str(),
             reason ? reason : "could not be used", fallback);
  return false;
}

}  // namespace qv::tool
