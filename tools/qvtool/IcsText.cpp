// iCalendar text rules.
#include "tools/qvtool/IcsText.h"

#include <cstdio>

namespace qv::tool {

std::string EscapeIcsText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    switch (c) {
      case '\\':
      case ';':
      case ',':
        out += '\\';
        out += c;
        break;
      // CR LF is one break, not two; a lone CR counts as a break as well.
      case '\r':
        if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
        out += "\\n";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        // A text value holds no control character but the tab.
        out += static_cast<unsigned char>(c) < 0x20 && c != '\t' ? ' ' : c;
    }
  }
  return out;
}

std::string FoldIcsLine(std::string_view line) {
  constexpr size_t kLimit = 75;
  std::string out;
  out.reserve(line.size() + line.size() / 70 * 3 + 2);
  size_t lineOctets = 0;
  size_t i = 0;
  while (i < line.size()) {
    // The whole UTF-8 sequence that starts here moves to the next line together.
    size_t length = 1;
    while (i + length < line.size() && (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80) ++length;
    // The limit leaves out the CR LF, and the continuation's space counts: 80 ASCII letters give a
    // line of 75 and one of a space and 5.
    if (lineOctets + length > kLimit) {
      out += "\r\n ";
      lineOctets = 1;
    }
    out.append(line, i, length);
    lineOctets += length;
    i += length;
  }
  out += "\r\n";
  return out;
}

std::string IcsDate(const CalendarDate& day) {
  char text[16];
  // Zero padding keeps eight digits for early years: 5 March 0100 is 01000305.
  std::snprintf(text, sizeof text, "%04d%02d%02d", day.Year(), day.Month(), day.Day());
  return text;
}

std::uint64_t StableHash(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  // Bytes are taken as unsigned, because a signed char above 0x7F would be sign-extended and
  // change the hash between platforms. Any change here gives every exported event a new
  // identifier.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace qv::tool
