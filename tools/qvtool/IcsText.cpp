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

namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A scheme of two characters or more: "C:" is a drive.
size_t SchemeLength(std::string_view t) {
  if (t.empty() || !IsAlpha(t[0])) return 0;
  size_t i = 1;
  while (i < t.size() && (IsAlpha(t[i]) || IsDigit(t[i]) || t[i] == '+' || t[i] == '-' || t[i] == '.')) ++i;
  return i >= 2 && i < t.size() && t[i] == ':' ? i : 0;
}

bool Unreserved(char c) { return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Appends text with every byte percent-encoded but the unreserved characters, those of kept
// and, in a text that is already a URI, its percent escapes; a file name's '%' is a character.
void AppendEncoded(std::string& out, std::string_view text, std::string_view kept, bool keepEscapes) {
  static const char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool escape = keepEscapes && c == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2]);
    if (Unreserved(c) || escape || (c != '%' && kept.find(c) != std::string_view::npos)) {
      out += c;
    } else {
      const unsigned char b = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
}

}  // namespace

std::string LinkUri(std::string_view t) {
  // The reserved characters of RFC 3986, which keep their meaning in a target with a scheme.
  constexpr std::string_view kReserved = ":/?#[]@!$&'()*+,;=";
  // A path segment holds neither '?' nor '#': in a file name they are characters.
  constexpr std::string_view kPathKept = ":/@!$&'()*+,;=";
  std::string out;
  if (SchemeLength(t) > 0) {
    AppendEncoded(out, t, kReserved, true);
    return out;
  }
  std::string path(t);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.size() >= 3 && IsAlpha(path[0]) && path[1] == ':' && path[2] == '/') {
    out = "file:///";
  } else if (path.size() >= 3 && path[0] == '/' && path[1] == '/' && path[2] != '/') {
    out = "file:";
  } else {
    return {};
  }
  AppendEncoded(out, path, kPathKept, false);
  return out;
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
