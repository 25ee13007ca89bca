// The text form of a settings store kept in a file (quilvesp.ini of a portable copy): one value a
// line, "Name=value", with the registry's kinds written as the registry editor exports them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"
#include "text/FileText.h"

namespace qv {

struct IniValue {
  std::string name;
  StoredValue value;
};

// A settings file as read: its lines before the first value (comments, blank lines, a section
// line) kept as they stand, its values in file order, and how the file was encoded.
struct IniSettings {
  std::vector<std::string> preamble;
  std::vector<IniValue> values;  // one per name: the first line of a name counts
  FileEncoding encoding = FileEncoding::Cp1251;
  bool byteOrderMark = false;
};

// Lines of the value part:
//   Name=text            a text (REG_SZ)
//   Name=str:text        a text that would otherwise read as one of the forms below
//   Name=hex:14,00,00,00 bytes (REG_BINARY), as the program stores its numbers
//   Name=dword:00000014  a double word (REG_DWORD)
//   Name=hex(N):..       bytes of another kind; hex(1) is a text with control characters
// Comment lines (";" or "#"), section lines ("[...]") and lines without "=" are skipped, and so
// is a value whose bytes do not read. Names compare without letter case, as the registry's do.
IniSettings ParseIniSettings(std::string bytes);

// The file's bytes: the preamble, then one line a value, with CR LF ends, in the encoding the
// file was read in (a UTF-16 file is written as UTF-8 with a byte-order mark).
std::string FormatIniSettings(const IniSettings& settings);

// The value of that name, or null.
IniValue* FindIniValue(std::vector<IniValue>& values, std::string_view name);
const IniValue* FindIniValue(const std::vector<IniValue>& values, std::string_view name);

}  // namespace qv
