// The choice of qvtool's output encoding and the writing in it.
#include "tools/qvtool/Output.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "text/Cp1251.h"

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#else
#include <langinfo.h>
#include <clocale>
#include <cstring>

#include <unistd.h>
#endif

namespace qv::tool {

// Text is held in Windows-1251 and converted only on its way out. Place examines the stream, and
// ChooseEncoding weighs that against the user's choice, which wins even on a console. Print then
// adapts line ends and control characters where the place needs it, and WriteEncoded converts.
// After a failed write, Print and WriteRaw return false without writing, so the result of the last
// call also tells of earlier failures.
OutputEncoding ChooseEncoding(const OutputPlace& place, EncodingChoice choice) {
  if (choice == EncodingChoice::Utf8) return OutputEncoding::Utf8;
  if (choice == EncodingChoice::Cp1251) return OutputEncoding::Cp1251;
  if (place.windows) return place.console ? OutputEncoding::ConsoleUnicode : OutputEncoding::Cp1251;
  return place.utf8Locale ? OutputEncoding::Utf8 : OutputEncoding::Cp1251;
}

std::string FromNative(const std::string& text) {
#ifdef _WIN32
  return text;
#else
  return Utf8ToCp1251(text);
#endif
}

// The Windows-1251 bytes converted and written at a time.
constexpr size_t kUtf8Piece = 1 << 16;

namespace {

// Without the cast, the letters from 0x80 up would be negative where char is signed, and count as
// control characters.
bool IsControl(char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F; }

// The text as it reaches the place: LF as CR LF, control characters shown as blanks.
std::string ForPlace(std::string_view text, bool crlf, bool terminal) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      // An LF that already follows a CR gets no second one.
      if (crlf && !(i > 0 && text[i - 1] == '\r')) out += '\r';
      out += c;
    } else if (terminal && IsControl(c) && !(c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      // This keeps an ESC in a listed file from steering the terminal. A lone CR is blanked too;
      // one before LF passes.
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

bool Output::Print(std::string_view cp1251) {
  if (failed_) return false;
  // A file or pipe outside Windows gets the text unaltered, control characters included, and
  // without a copy.
  if (!place_.windows && !place_.terminal) return WriteEncoded(cp1251);
  return WriteEncoded(ForPlace(cp1251, place_.windows, place_.terminal));
}

bool Output::WriteEncoded(std::string_view cp1251) {
  bool written = false;
  switch (encoding_) {
    case OutputEncoding::Cp1251:
      written = stream_.WriteBytes(cp1251);
      break;
    case OutputEncoding::Utf8:
      // By pieces, so that a long listing is not held a second time, converted, in memory.
      written = true;
      for (size_t at = 0; written && at < cp1251.size(); at += kUtf8Piece) {
        // A cut between pieces cannot split a character, as Windows-1251 has one byte for each.
        written = stream_.WriteBytes(Cp1251ToUtf8(cp1251.substr(at, kUtf8Piece)));
      }
      break;
    case OutputEncoding::ConsoleUnicode:
      written = stream_.WriteConsoleText(Cp1251ToUtf16(cp1251));
      break;
  }
  failed_ = !written;
  return written;
}

bool Output::WriteRaw(std::string_view bytes) {
  if (failed_) return false;
  failed_ = !stream_.WriteBytes(bytes);
  return !failed_;
}

bool Output::VPrintf(const char* format, va_list arguments) {
  va_list copy;
  // Measuring uses up an argument list, so it is done on a copy and the original is left for the
  // real formatting.
  va_copy(copy, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // When formatting fails, the bare format is printed, so that the message is not lost entirely.
  if (length < 0) return Print(format);
  std::vector<char> text(static_cast<size_t>(length) + 1);
  std::vsnprintf(text.data(), text.size(), format, arguments);
  return Print(std::string_view(text.data(), static_cast<size_t>(length)));
}

bool Output::Printf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const bool written = VPrintf(format, arguments);
  va_end(arguments);
  return written;
}

bool StandardStream::WriteBytes(std::string_view bytes) {
  std::FILE* f = which_ == 2 ? stderr : stdout;
#ifdef _WIN32
  // Lines end with LF alone: the text mode of the C runtime would add CRs.
  _setmode(_fileno(f), _O_BINARY);
#endif
  // fwrite may only fill the buffer; the flush brings a failure such as a full disk to light here,
  // in the result.
  return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
}

bool StandardStream::WriteConsoleText(std::u16string_view text) {
#ifdef _WIN32
  // WriteConsoleW bypasses the C runtime, so text still in its buffer must go out first to keep
  // the order.
  std::fflush(which_ == 2 ? stderr : stdout);
  HANDLE console = GetStdHandle(which_ == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  while (!text.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min<size_t>(text.size(), 8192));
    DWORD written = 0;
    if (!WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.data()), piece, &written, nullptr) ||
        written == 0) {
      return false;
    }
    // The console may take less than was offered, so the loop advances by what it took; taking
    // nothing counts as failure, or the loop would not end.
    text.remove_prefix(written);
  }
  return true;
#else
  (void)text;
  return false;
#endif
}

OutputPlace StandardStream::Place() const {
  OutputPlace place;
#ifdef _WIN32
  place.windows = true;
  DWORD mode = 0;
  // GetConsoleMode fails for a file or pipe, which tells redirected output from a console.
  place.console = GetConsoleMode(GetStdHandle(which_ == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE), &mode) != 0;
#else
  // nl_langinfo reports the user's character set only once the environment's locale is in force.
  // It is compared before the switch back to "C", which may overwrite the string.
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  place.utf8Locale = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  std::setlocale(LC_CTYPE, "C");
  place.terminal = isatty(which_) != 0;
#endif
  place.terminal = place.terminal || place.console;
  return place;
}

}  // namespace qv::tool
