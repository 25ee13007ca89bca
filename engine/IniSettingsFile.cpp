// Reading and writing the text form of a settings file.
#include "engine/IniSettingsFile.h"

#include <optional>

#include "text/Cp1251.h"

namespace qv {
namespace {

// Turns the bytes of a settings file into named, typed values and back. ParseIniSettings notes the
// encoding, converts the bytes to program text and gives what follows "=" on each value line to
// ParseValue, which picks the kind by prefix. FormatIniSettings goes the other way through
// ValueText, which picks a form that ParseValue reads back to the same bytes. The two sides depend
// on each other: a new prefix in ParseValue must also be known to PlainText, or a plain text
// beginning with it would come back as another kind.
constexpr std::string_view kHex = "hex:";
constexpr std::string_view kDword = "dword:";
constexpr std::string_view kText = "str:";
constexpr std::string_view kKindedHex = "hex(";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr char kDigits[] = "0123456789abcdef";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (kCp1251Lower.bytes[static_cast<unsigned char>(a[i])] != kCp1251Lower.bytes[static_cast<unsigned char>(b[i])])
      return false;
  }
  return true;
}

// The digit's value, or -1 for any other character; callers test for that before they calculate
// with it.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "14,00,00,00" (blanks allowed around each byte; an empty list is no bytes).
std::optional<std::string> HexBytes(std::string_view list) {
  std::string bytes;
  list = Trimmed(list);
  if (list.empty()) return bytes;
  size_t start = 0;
  while (true) {
    size_t comma = list.find(',', start);
    std::string_view piece = Trimmed(list.substr(start, comma == std::string_view::npos ? comma : comma - start));
    // Each piece must be exactly two digits, and one bad piece rejects the whole list. "14,,00"
    // and "14," both fail because they contain an empty piece.
    if (piece.size() != 2 || HexDigit(piece[0]) < 0 || HexDigit(piece[1]) < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(HexDigit(piece[0]) * 16 + HexDigit(piece[1])));
    if (comma == std::string_view::npos) return bytes;
    start = comma + 1;
  }
}

// One to eight hexadecimal digits, stored little-endian in four bytes.
std::optional<std::string> DwordBytes(std::string_view digits) {
  digits = Trimmed(digits);
  // Eight digits fill 32 bits, so the sum below cannot overflow an unsigned long.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  unsigned long v = 0;
  for (char c : digits) {
    if (HexDigit(c) < 0) return std::nullopt;
    v = v * 16 + static_cast<unsigned long>(HexDigit(c));
  }
  std::string bytes(4, '\0');
  // Lowest byte first: "14" gives v = 20 and the bytes 14 00 00 00.
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return bytes;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Prefixes are matched in lower case only, so "HEX:14" is an ordinary text. Nothing is returned
// when a prefix is known but its bytes do not read; a value without a prefix always reads as a
// text.
std::optional<StoredValue> ParseValue(std::string_view text) {
  // The rest is taken untrimmed, which lets this form carry blanks at either end.
  if (StartsWith(text, kText)) return StoredValue{ValueKind::String, std::string(text.substr(kText.size()))};
  if (StartsWith(text, kHex)) {
    std::optional<std::string> bytes = HexBytes(text.substr(kHex.size()));
    if (!bytes) return std::nullopt;
    return StoredValue{ValueKind::Binary, std::move(*bytes)};
  }
  if (StartsWith(text, kDword)) {
    std::optional<std::string> bytes = DwordBytes(text.substr(kDword.size()));
    if (!bytes) return std::nullopt;
    return StoredValue{ValueKind::Dword, std::move(*bytes)};
  }
  if (StartsWith(text, kKindedHex)) {
    size_t close = text.find("):");
    if (close == std::string_view::npos) return std::nullopt;
    std::optional<std::string> bytes = HexBytes(text.substr(close + 2));
    if (!bytes) return std::nullopt;
    // Only kind 1 becomes a text. The number of another kind is not kept, and ValueText later
    // writes such a value as hex(0).
    const bool isText = Trimmed(text.substr(kKindedHex.size(), close - kKindedHex.size())) == "1";
    return StoredValue{isText ? ValueKind::String : ValueKind::Other, std::move(*bytes)};
  }
  return StoredValue{ValueKind::String, std::string(Trimmed(text))};
}

std::string HexList(std::string_view bytes) {
  std::string list;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) list.push_back(',');
    // Unsigned, since a char of 0x80 or above may be negative and would give a negative index into
    // kDigits.
    const auto b = static_cast<unsigned char>(bytes[i]);
    list.push_back(kDigits[b >> 4]);
    list.push_back(kDigits[b & 15]);
  }
  return list;
}

// A text that reads back as itself when written plainly: no control character, no blank at
// either end (the reader trims them), and no prefix of another form.
bool PlainText(std::string_view text) {
  for (char c : text) {
    // Without the cast, letters from 0x80 up could compare as negative and be taken for control
    // characters.
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  if (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back()))) return false;
  for (std::string_view prefix : {kText, kHex, kDword, kKindedHex}) {
    if (StartsWith(text, prefix)) return false;
  }
  return true;
}

// The form is chosen by content as well as kind: "abc" stays plain, " abc" becomes "str: abc", and
// a text holding a line break becomes hex(1), because the break would otherwise split the line in
// two.
std::string ValueText(const StoredValue& value) {
  switch (value.kind) {
    case ValueKind::String: {
      const std::string_view text = value.data;
      if (PlainText(text)) return std::string(text);
      for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) return "hex(1):" + HexList(text);
      }
      return std::string(kText) + std::string(text);
    }
    case ValueKind::Binary:
      return std::string(kHex) + HexList(value.data);
    case ValueKind::Dword:
      if (value.data.size() == 4) {
        std::string digits;
        // The bytes are stored lowest first and written highest first: 14 00 00 00 becomes
        // "00000014", the reverse of DwordBytes.
        for (int i = 3; i >= 0; --i) {
          const auto b = static_cast<unsigned char>(value.data[static_cast<size_t>(i)]);
          digits.push_back(kDigits[b >> 4]);
          digits.push_back(kDigits[b & 15]);
        }
        return std::string(kDword) + digits;
      }
      // The dword form always reads back as four bytes, so data of another length is listed byte
      // by byte to keep its size.
      return "hex(4):" + HexList(value.data);
    case ValueKind::Other:
      break;
  }
  return "hex(0):" + HexList(value.data);
}

// One search for both the const and the changeable list. The result points into the vector, so
// adding or erasing a value can invalidate it.
template <typename Values>
auto FindIn(Values& values, std::string_view name) -> decltype(&values[0]) {
  for (auto& value : values) {
    if (SameName(value.name, name)) return &value;
  }
  return nullptr;
}

}  // namespace

IniValue* FindIniValue(std::vector<IniValue>& values, std::string_view name) { return FindIn(values, name); }

const IniValue* FindIniValue(const std::vector<IniValue>& values, std::string_view name) {
  return FindIn(values, name);
}

IniSettings ParseIniSettings(std::string bytes) {
  IniSettings settings;
  // The encoding and the mark must be taken before bytes is moved into FileText below.
  settings.encoding = DetectEncoding(bytes);
  settings.byteOrderMark = StartsWith(bytes, kUtf8Mark) || settings.encoding == FileEncoding::Utf16Le ||
                           settings.encoding == FileEncoding::Utf16Be;
  const std::string text = FileText(std::move(bytes));
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    // A last line without CR LF runs to the end of the text; start then passes the size and the
    // loop ends.
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    start = end + 2;
    const std::string_view content = Trimmed(line);
    const size_t equals = content.find('=');
    const bool skipped = content.empty() || content.front() == ';' || content.front() == '#' ||
                         content.front() == '[' || equals == std::string_view::npos;
    if (skipped) {
      // Skipped lines are kept only until the first value is stored; later ones are not written
      // back.
      if (settings.values.empty()) settings.preamble.emplace_back(line);
      continue;
    }
    const std::string_view name = Trimmed(content.substr(0, equals));
    // Only stored values count as duplicates: if the first line of a name did not read, a later
    // line of that name is still taken.
    if (name.empty() || FindIniValue(settings.values, name)) continue;
    // From the line itself, so that a "str:" text keeps blanks at its end.
    std::string_view valueText = line.substr(line.find('=') + 1);
    while (!valueText.empty() && IsBlank(valueText.front())) valueText.remove_prefix(1);
    if (std::optional<StoredValue> value = ParseValue(valueText)) {
      settings.values.push_back(IniValue{std::string(name), std::move(*value)});
    }
  }
  return settings;
}

std::string FormatIniSettings(const IniSettings& settings) {
  std::string text;
  for (const std::string& line : settings.preamble) text.append(line).append("\r\n");
  for (const IniValue& value : settings.values) {
    text.append(value.name).append("=").append(ValueText(value.value)).append("\r\n");
  }
  // Windows-1251 text that would read as another encoding (as it may once a line that did not
  // read is dropped) goes into UTF-8 with a byte-order mark, which reads back as itself.
  if (settings.encoding == FileEncoding::Cp1251) {
    // The check runs on the finished text, since changed values can alter what the detection makes
    // of it.
    if (DetectEncoding(text) == FileEncoding::Cp1251) return text;
    return std::string(kUtf8Mark) + Cp1251ToUtf8(text);
  }
  // UTF-8 input keeps its mark or its lack of one; UTF-16 input had byteOrderMark set on reading,
  // so it gets the mark here.
  return (settings.byteOrderMark ? std::string(kUtf8Mark) : std::string()) + Cp1251ToUtf8(text);
}

}  // namespace qv
