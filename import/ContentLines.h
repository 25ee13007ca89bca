// The content lines that vCard and iCalendar files share: unfolding, the name, group and
// parameters of a property, and the decoding of its value (quoted-printable, charsets,
// backslash escapes) into program text.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

struct ContentLine {
  std::string group;  // "item1" of "item1.X-ABDATE"; empty when none
  std::string name;   // upper-case
  // Parameters in order, names upper-case, values as written without their quotes. A bare
  // vCard 2.1 parameter ("HOME", "QUOTED-PRINTABLE") has an empty name.
  std::vector<std::pair<std::string, std::string>> params;
  std::string value;  // as written, after unfolding
  int number = 0;     // of the physical line the property starts on, from 1
};

// The logical lines of a file: folded lines (CR LF, LF or CR followed by a blank) joined, and a
// quoted-printable value that ends with its soft break "=" joined with the next physical line.
// A UTF-8 byte-order mark is dropped; a UTF-16 file is converted to UTF-8 first. Lines without
// a ':' are skipped.
std::vector<ContentLine> ReadContentLines(std::string_view bytes);

// Whether the line has the parameter name=value (or the bare parameter value), case-insensitive;
// a comma-separated list of values counts each.
bool HasParam(const ContentLine& line, std::string_view name, std::string_view value);
// The value of the first parameter of that name; empty when none.
std::string ParamValue(const ContentLine& line, std::string_view name);

// The value's bytes: quoted-printable decoded when the line says so; empty for BASE64 and B.
std::string RawValue(const ContentLine& line);

// Bytes of the line's value as program text (Windows-1251): CHARSET=UTF-8 or a value that is
// valid UTF-8 converted, Windows-1251 kept.
std::string ToProgramText(const ContentLine& line, std::string_view bytes);

// A TEXT value's escapes undone (\n \N \, \; \\); each line break and control character becomes
// one blank.
std::string UnescapeText(std::string_view text);

// Splits at the separator where no backslash escapes it; the parts keep their escapes.
std::vector<std::string> SplitUnescaped(std::string_view text, char separator);

// Blanks at both ends taken off and every inner run made one space.
std::string CollapseBlanks(std::string_view text);

// ASCII upper-case, for names and keywords.
std::string AsciiUpper(std::string_view text);

}  // namespace qv
