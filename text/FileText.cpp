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
    case FileEncoding::Utf8:
      return StartsWith(bytes, "\xEF\xBB\xBF") ? 3 : 0;
    case FileEncoding::Utf16Le:
    case FileEncoding::Utf16Be:
      return 2;
    case FileEncoding::Cp1251:
      return 0;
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
  if (b >= 0xC2 && b <= 0xDF)
    length = 2;
  else if (b == 0xE0)
    length = 3, low = 0xA0;
  else if (b == 0xED)
    length = 3, high = 0x9F;
  else if (b >= 0xE1 && b <= 0xEF)
    length = 3;
  else if (b == 0xF0)
    length = 4, low = 0x90;
  else if (b == 0xF4)
    length = 4, high = 0x8F;
  else if (b >= 0xF1 && b <= 0xF3)
    length = 4;
  else
    return 0;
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
    // Two-byte forms first: every Cyrillic letter is one.
    if (p[i] >= 0xC2 && p[i] <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
      multiByte = true;
      i += 2;
      continue;
    }
    const size_t length = SequenceLength(p + i, n - i);
    if (length == 0) return false;
    multiByte = true;
    i += length;
  }
  return multiByte;
}

// True when some line end is not CR LF: a lone LF or a lone CR. Every classic file is read
// through this, so it is written for the compiler to vectorise: each block of bytes is checked
// without a branch per byte, and the search stops at the first block with such an end.
bool HasOtherLineEnds(std::string_view text) {
  const unsigned char* p = Bytes(text);
  const size_t n = text.size();
  if (n == 0) return false;
  if (p[0] == '\n' || p[n - 1] == '\r') return true;
  constexpr size_t kBlock = 4096;
  for (size_t from = 1; from < n; from += kBlock) {
    const size_t to = std::min(n, from + kBlock);
    unsigned char lone = 0;
    for (size_t i = from; i < to; ++i) {
      // p[i] is an LF without a CR before it, or p[i - 1] a CR without an LF after it.
      lone |= static_cast<unsigned char>((p[i] == '\n') != (p[i - 1] == '\r'));
    }
    if (lone) return true;
  }
  return false;
}

// Reads the characters of the bytes from begin on through next (which returns the next
// character as a Windows-1251 byte and moves the position past it, or kEnd) and writes the
// program text, every line end as CR LF, with the start of every line when lines is given.
// Runs of bytes for which plain is true stand for themselves and are copied whole.
template <class Plain, class Next>
std::string Convert(std::string_view bytes, size_t begin, size_t expected, Plain plain, Next next,
                    std::vector<LineStart>* lines) {
  const unsigned char* p = Bytes(bytes);
  const size_t size = bytes.size();
  std::string out;
  out.reserve(expected);
  size_t i = begin;
  bool lineStarts = true;
  while (i < size) {
    const size_t at = i;
    if (plain(p[i])) {
      size_t end = i + 1;
      while (end < size && plain(p[end])) ++end;
      if (lineStarts && lines) lines->push_back(LineStart{static_cast<int>(out.size()), static_cast<int>(at)});
      lineStarts = false;
      out.append(bytes.data() + i, end - i);
      i = end;
      continue;
    }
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

// Every byte but the zero and the line-end characters.
bool PlainCp1251(unsigned char b) { return b != 0 && b != '\r' && b != '\n'; }
// ASCII but the zero and the line-end characters.
bool PlainAscii(unsigned char b) { return b < 0x80 && PlainCp1251(b); }

std::string ConvertCp1251(std::string_view text, std::vector<LineStart>* lines) {
  const unsigned char* p = Bytes(text);
  return Convert(
      text, 0, text.size() + text.size() / 32, PlainCp1251, [p](size_t& i) { return static_cast<int>(p[i++]); }, lines);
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
    if (b >= 0xC2 && b <= 0xDF && n - i >= 2 && (p[i + 1] & 0xC0) == 0x80) {
      const std::uint32_t cp = (b & 0x1F) << 6 | (p[i + 1] & 0x3F);
      i += 2;
      return static_cast<unsigned char>(Cp1251FromUnicode(cp));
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
  return Convert(bytes, begin, n - begin, PlainAscii, next, lines);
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
  return Convert(
      bytes, 2, (n - 2) / 2, [](unsigned char) { return false; }, next, lines);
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
    case FileEncoding::Utf8:
      return ConvertUtf8(bytes, BomLength(layout.encoding, bytes), &layout.lines);
    case FileEncoding::Utf16Le:
      return ConvertUtf16(bytes, false, &layout.lines);
    case FileEncoding::Utf16Be:
      return ConvertUtf16(bytes, true, &layout.lines);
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
    case FileEncoding::Utf16Le:
      return std::string_view(";\0", 2);
    case FileEncoding::Utf16Be:
      return std::string_view("\0;", 2);
    case FileEncoding::Cp1251:
    case FileEncoding::Utf8:
      break;
  }
  return ";";
}

}  // namespace qv
