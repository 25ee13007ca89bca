// Content lines of vCard and iCalendar files.
#include "import/ContentLines.h"

#include "text/Cp1251.h"
#include "text/FileText.h"

namespace qv {
namespace {

// Turns the bytes of an address book or calendar file into property records and decodes their
// values on request. ReadContentLines brings UTF-16 to UTF-8, cuts the text into physical lines,
// joins the folded ones and has ParseLine split each logical line into name, parameters and value.
// The value stays undecoded there, since its decoding depends on the parameters and the property.
// The decoding steps run from RawValue to ToProgramText to UnescapeText, as far as a property
// needs them; SplitUnescaped has to come before UnescapeText, because it tells separators apart by
// the backslashes.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Writes one code point in one to four bytes: 0x416 gives 0xC0 | 0x10 and 0x80 | 0x16, the bytes
// D0 96. Surrogates must be replaced before the call, as nothing here stops them.
void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Some address books save their export as Windows' "Unicode": UTF-16 with a byte-order mark.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() / 2);
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const auto unit = [&](size_t at) {
      const unsigned a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
      return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::uint32_t c = unit(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
      const std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step of i
        // takes the second unit.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    // What is still a surrogate here has lost its other half, and UTF-8 has no valid form for it.
    if (c >= 0xD800 && c < 0xE000) c = '?';
    AppendUtf8(out, c);
  }
  return out;
}

// The physical lines, without their ends.
std::vector<std::string_view> PhysicalLines(std::string_view text) {
  // The views point into text, which must outlive them. Empty lines are kept, so that an index
  // plus 1 is the line number in the file.
  std::vector<std::string_view> lines;
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(from, i - from));
    // CR LF is one end; taken as two it would add an empty line, which would break the unfolding
    // and the numbering.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    from = i + 1;
  }
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

// The part of a logical line before its value: up to the first ':' outside quotes.
size_t ValueStart(std::string_view line) {
  // A quoted parameter may hold a colon: in X;P="a:b":c the value starts after the second one. A
  // quote left open hides the colons behind it, and ParseLine then drops the line.
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return i;
  }
  return std::string_view::npos;
}

bool SaysQuotedPrintable(std::string_view head) {
  const std::string upper = AsciiUpper(head);
  return upper.find("QUOTED-PRINTABLE") != std::string::npos;
}

// For item1.TEL;HOME;TYPE="a;b":5 the group is item1, the name TEL, the parameters are HOME
// without a name and TYPE with a;b, and the value is 5. When it returns false, out is untouched.
bool ParseLine(std::string_view text, int number, ContentLine& out) {
  const size_t colon = ValueStart(text);
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::string_view head = text.substr(0, colon);
  out.value.assign(text.substr(colon + 1));
  out.number = number;
  size_t semicolon = head.find(';');
  std::string_view name = head.substr(0, semicolon);
  const size_t dot = name.find('.');
  if (dot != std::string_view::npos) {
    out.group.assign(name.substr(0, dot));
    name = name.substr(dot + 1);
  }
  out.name = AsciiUpper(name);
  while (semicolon != std::string_view::npos) {
    const size_t from = semicolon + 1;
    bool quoted = false;
    size_t end = from;
    for (; end < head.size(); ++end) {
      if (head[end] == '"') quoted = !quoted;
      if (head[end] == ';' && !quoted) break;
    }
    const std::string_view param = head.substr(from, end - from);
    // Moved on before the check for an empty parameter, so that a doubled semicolon is stepped
    // over and cannot hold the loop.
    semicolon = end < head.size() ? end : std::string_view::npos;
    if (param.empty()) continue;
    const size_t equals = param.find('=');
    std::string value(equals == std::string_view::npos ? param : param.substr(equals + 1));
    std::string unquoted;
    for (char c : value) {
      if (c != '"') unquoted += c;
    }
    out.params.emplace_back(equals == std::string_view::npos ? std::string() : AsciiUpper(param.substr(0, equals)),
                            std::move(unquoted));
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string DecodeQuotedPrintable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must be there: =D0 gives one byte, while an = before other characters is kept as
    // text.
    if (text[i] == '=' && i + 2 < text.size() + 0 && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else if (text[i] == '=' && i + 1 == text.size()) {
      // a soft break left at the very end of the file
    } else {
      out += text[i];
    }
  }
  return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) { return AsciiUpper(a) == AsciiUpper(b); }

}  // namespace

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

std::vector<ContentLine> ReadContentLines(std::string_view bytes) {
  // Declared out here because bytes and the physical lines become views into it.
  std::string converted;
  if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
    converted = Utf16ToUtf8(bytes, bytes[0] == '\xFE');
    bytes = converted;
  } else if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
  }
  const std::vector<std::string_view> physical = PhysicalLines(bytes);
  std::vector<ContentLine> lines;
  for (size_t i = 0; i < physical.size();) {
    const int number = static_cast<int>(i) + 1;
    std::string logical(physical[i++]);
    for (;;) {
      // Only the first blank belongs to the fold; further ones are part of the value.
      if (i < physical.size() && !physical[i].empty() && IsBlank(physical[i][0])) {
        logical.append(physical[i++].substr(1));
        continue;
      }
      // vCard 2.1 breaks a quoted-printable value with a trailing "=", and the next physical
      // line continues it without a leading blank.
      const size_t colon = ValueStart(logical);
      if (i < physical.size() && !logical.empty() && logical.back() == '=' && colon != std::string::npos &&
          SaysQuotedPrintable(std::string_view(logical).substr(0, colon))) {
        // A value =D0= followed by the line =96 becomes =D0=96, which decodes to two bytes.
        logical.pop_back();
        logical.append(physical[i++]);
        continue;
      }
      break;
    }
    ContentLine line;
    if (ParseLine(logical, number, line)) lines.push_back(std::move(line));
  }
  return lines;
}

bool HasParam(const ContentLine& line, std::string_view name, std::string_view value) {
  for (const auto& [n, v] : line.params) {
    // A bare parameter matches under any name: TEL;HOME answers to TYPE with HOME. Names are
    // compared exactly, so name must be passed in upper case.
    if (!n.empty() && n != name) continue;
    size_t from = 0;
    for (;;) {
      const size_t comma = v.find(',', from);
      if (EqualNoCase(std::string_view(v).substr(from, comma - from), value)) return true;
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
  }
  return false;
}

std::string ParamValue(const ContentLine& line, std::string_view name) {
  for (const auto& [n, v] : line.params) {
    if (n == name) return v;
  }
  return {};
}

std::string RawValue(const ContentLine& line) {
  if (HasParam(line, "ENCODING", "BASE64") || HasParam(line, "ENCODING", "B")) return {};
  if (HasParam(line, "ENCODING", "QUOTED-PRINTABLE")) return DecodeQuotedPrintable(line.value);
  return line.value;
}

std::string ToProgramText(const ContentLine& line, std::string_view bytes) {
  const std::string charset = AsciiUpper(ParamValue(line, "CHARSET"));
  // A named charset goes before detection, since Windows-1251 bytes can happen to form valid
  // UTF-8.
  if (charset == "WINDOWS-1251" || charset == "CP1251") return std::string(bytes);
  if (charset == "UTF-8" || DetectEncoding(bytes) == FileEncoding::Utf8) return Utf8ToCp1251(bytes);
  return std::string(bytes);
}

std::string UnescapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      // Taking the escaped character here keeps pairs together: two backslashes and an n give one
      // backslash and an n, not a blank. A lone backslash at the end stays.
      c = text[++i];
      if (c == 'n' || c == 'N') c = ' ';
    }
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    out += c;
  }
  return out;
}

std::vector<std::string> SplitUnescaped(std::string_view text, char separator) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < text.size(); ++i) {
    // The pair is copied whole, so a separator behind an escaped backslash still splits. Empty
    // text gives one empty part.
    if (text[i] == '\\' && i + 1 < text.size()) {
      parts.back() += text[i];
      parts.back() += text[++i];
    } else if (text[i] == separator) {
      parts.emplace_back();
    } else {
      parts.back() += text[i];
    }
  }
  return parts;
}

std::string CollapseBlanks(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (IsBlank(c)) {
      // A run is only noted here and written when another character follows, which drops the
      // blanks at both ends.
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

}  // namespace qv
