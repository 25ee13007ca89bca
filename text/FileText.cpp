// Encoding detection and the one conversion of a user's file into program text. A Windows-1251
// file with CR LF ends, the classic format, goes through untouched and without a copy.
#include "text/FileText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/Cp1251.h"

namespace qv {
namespace {

constexpr int kEnd = -1;  // the text ends here: the end of the bytes, or a zero character

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

bool StartsWith(std::string_view s, const char* prefix) { return s.starts_with(std::string_view(prefix)); }

size_t BomLength(FileEncoding encoding, std::string_view bytes) {
  switch (encoding) {
    case FileEncoding::Utf8: return StartsWith(bytes, "\xEF\xBB\xBF") ? 3 : 0;
    case FileEncoding::Utf16Le:
    case FileEncoding::Utf16Be: return 2;
    case FileEncoding::Cp1251: return 0;
  }
  return 0;
}

// The length of the well-formed UTF-8 sequence at p[0], or 0 when there is none (a stray
// continuation byte, an overlong form, a surrogate, a code point past U+10FFFF, a cut end).
size_t SequenceLength(const unsigned char* p, size_t available) {
  const unsigned b = p[0];
  if (b < 0x80) return 1;
  size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  if (b >= 0xC2 && b <= 0xDF) length = 2;
  else if (b == 0xE0) length = 3, low = 0xA0;
  else if (b == 0xED) length = 3, high = 0x9F;
  else if (b >= 0xE1 && b <= 0xEF) length = 3;
  else if (b == 0xF0) length = 4, low = 0x90;
  else if (b == 0xF4) length = 4, high = 0x8F;
  else if (b >= 0xF1 && b <= 0xF3) length = 4;
  else return 0;
  if (available < length || p[1] < low || p[1] > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
  }
  return length;
}

bool IsUtf8WithMultiByte(std::string_view text) {
  const unsigned char* p = Bytes(text);
  const size_t n = text.size();
  bool multiByte = false;
  size_t i = 0;
  while (i < n) {
    // Runs of ASCII, most of a dates file, eight bytes at a time.
    while (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= n) break;
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const size_t length = SequenceLength(p + i, n - i);
    if (length == 0) return false;
    multiByte = true;
    i += length;
  }
  return multiByte;
}

// True when some line end is not CR LF: a lone LF or a lone CR.
bool HasOtherLineEnds(std::string_view text) {
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '\r') {
      if (i + 1 == n || text[i + 1] != '\n') return true;
      ++i;
    } else if (c == '\n') {
      return true;
    }
  }
  return false;
}

// Reads the characters of the bytes from begin on through next (which returns the next
// character as a Windows-1251 byte and moves the position past it, or kEnd) and writes the
// program text, every line end as CR LF, with the start of every line when lines is given.
template <class Next>
std::string Convert(size_t size, size_t begin, size_t expected, Next next, std::vector<LineStart>* lines) {
  std::string out;
  out.reserve(expected);
  size_t i = begin;
  bool lineStarts = true;
  while (i < size) {
    const size_t at = i;
    const int c = next(i);
    if (c == kEnd) break;
    if (lineStarts && lines) lines->push_back(LineStart{static_cast<int>(out.size()), static_cast<int>(at)});
    lineStarts = false;
    if (c == '\r' || c == '\n') {
      size_t after = i;
      if (c == '\r' && after < size && next(after) == '\n') i = after;
      out += "\r\n";
      lineStarts = true;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string ConvertCp1251(std::string_view text, std::vector<LineStart>* lines) {
  const unsigned char* p = Bytes(text);
  return Convert(text.size(), 0, text.size() + text.size() / 32, [p](size_t& i) { return static_cast<int>(p[i++]); },
                 lines);
}

std::string ConvertUtf8(std::string_view bytes, size_t begin, std::vector<LineStart>* lines) {
  const unsigned char* p = Bytes(bytes);
  const size_t n = bytes.size();
  auto next = [p, n](size_t& i) -> int {
    const unsigned b = p[i];
    if (b < 0x80) {
      ++i;
      return b == 0 ? kEnd : static_cast<int>(b);
    }
    const size_t length = SequenceLength(p + i, n - i);
    if (length == 0) {
      ++i;
      return '?';
    }
    std::uint32_t cp = b & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
    i += length;
    return static_cast<unsigned char>(Cp1251FromUnicode(cp));
  };
  return Convert(n, begin, n - begin, next, lines);
}

std::string ConvertUtf16(std::string_view bytes, bool bigEndian, std::vector<LineStart>* lines) {
  const unsigned char* p = Bytes(bytes);
  const size_t n = bytes.size();
  auto unit = [p, bigEndian](size_t i) -> unsigned {
    return bigEndian ? (p[i] << 8 | p[i + 1]) : (p[i + 1] << 8 | p[i]);
  };
  auto next = [&unit, n](size_t& i) -> int {
    if (n - i < 2) {  // half a unit at the end
      i = n;
      return '?';
    }
    const unsigned u = unit(i);
    i += 2;
    if (u == 0) return kEnd;
    if (u >= 0xD800 && u <= 0xDBFF && n - i >= 2 && unit(i) >= 0xDC00 && unit(i) <= 0xDFFF) {
      i += 2;  // a pair: a character past the code page's reach
      return '?';
    }
    if (u >= 0xD800 && u <= 0xDFFF) return '?';
    return static_cast<unsigned char>(Cp1251FromUnicode(u));
  };
  return Convert(n, 2, (n - 2) / 2, next, lines);
}

}  // namespace

FileEncoding DetectEncoding(std::string_view bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return FileEncoding::Utf8;
  if (StartsWith(bytes, "\xFF\xFE")) return FileEncoding::Utf16Le;
  if (StartsWith(bytes, "\xFE\xFF")) return FileEncoding::Utf16Be;
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  return IsUtf8WithMultiByte(text) ? FileEncoding::Utf8 : FileEncoding::Cp1251;
}

std::string FileText(std::string bytes, FileTextLayout& layout) {
  layout.lines.clear();
  layout.encoding = DetectEncoding(bytes);
  switch (layout.encoding) {
    case FileEncoding::Cp1251: {
      const size_t zero = bytes.find('\0');
      if (zero != std::string::npos) bytes.resize(zero);
      if (!HasOtherLineEnds(bytes)) return bytes;
      return ConvertCp1251(bytes, &layout.lines);
    }
    case FileEncoding::Utf8: return ConvertUtf8(bytes, BomLength(layout.encoding, bytes), &layout.lines);
    case FileEncoding::Utf16Le: return ConvertUtf16(bytes, false, &layout.lines);
    case FileEncoding::Utf16Be: return ConvertUtf16(bytes, true, &layout.lines);
  }
  return std::string();
}

std::string FileText(std::string bytes) {
  // The line starts are kept only while the text is made; a reader that never writes back
  // has no use for them.
  FileTextLayout layout;
  return FileText(std::move(bytes), layout);
}

int SourceOffset(const FileTextLayout& layout, int textOffset) {
  if (layout.lines.empty()) return textOffset;
  auto it = std::lower_bound(layout.lines.begin(), layout.lines.end(), textOffset,
                             [](const LineStart& line, int offset) { return line.text < offset; });
  return it != layout.lines.end() && it->text == textOffset ? it->source : -1;
}

int TextOffset(const FileTextLayout& layout, int sourceOffset) {
  if (layout.lines.empty()) return sourceOffset;
  auto it = std::lower_bound(layout.lines.begin(), layout.lines.end(), sourceOffset,
                             [](const LineStart& line, int offset) { return line.source < offset; });
  return it != layout.lines.end() && it->source == sourceOffset ? it->text : -1;
}

std::string_view EncodedSemicolon(FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::Utf16Le: return std::string_view(";\0", 2);
    case FileEncoding::Utf16Be: return std::string_view("\0;", 2);
    case FileEncoding::Cp1251:
    case FileEncoding::Utf8: break;
  }
  return ";";
}

}  // namespace qv
