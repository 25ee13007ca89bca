// The built-in string table as compiled into every build, and a StringSource over it.
#pragma once

#include "platform/StringSource.h"

namespace qv {

struct BuiltinString {
  int id;
  const char* text;  // Windows-1251 bytes
  int length;
};

extern const BuiltinString kBuiltinStrings[];
extern const int kBuiltinStringCount;

// Looks the texts up in the compiled table; ids are sorted, so the search is binary.
class BuiltinStringSource final : public StringSource {
 public:
  std::string Load(int id) const override;
};

}  // namespace qv
