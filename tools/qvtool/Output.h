// Where qvtool's text goes and in which encoding. The texts of the program are Windows-1251;
// they reach the user as the place they are written to can show them.
#pragma once

#include <cstdarg>
#include <memory>
#include <string>
#include <string_view>

// MinGW's C++ runtime formats with its own printf, which knows the C99 conversions (%zu).
#ifdef __MINGW32__
#define QV_PRINTF_FORMAT gnu_printf
#else
#define QV_PRINTF_FORMAT printf
#endif

namespace qv::tool {

enum class OutputEncoding {
  Cp1251,          // the bytes as the program holds them
  Utf8,            // converted to UTF-8
  ConsoleUnicode,  // a Windows console, written as UTF-16 whatever its code page
};

// --utf8 and --cp1251 decide; without them the place does.
enum class EncodingChoice { Automatic, Utf8, Cp1251 };

struct OutputPlace {
  bool windows = false;     // the Windows build: lines end with CR LF
  bool console = false;     // a Windows console (not a pipe or a file)
  bool utf8Locale = false;  // the native build under a locale whose character set is UTF-8
  bool terminal = false;    // a terminal or console, where control characters would act
};

OutputEncoding ChooseEncoding(const OutputPlace& place, EncodingChoice choice);

// The port between the text and the platform: a byte stream, or a console that takes UTF-16.
class OutputStream {
 public:
  virtual ~OutputStream() = default;
  virtual bool WriteBytes(std::string_view bytes) = 0;
  virtual bool WriteConsoleText(std::u16string_view text) = 0;
};

class Output {
 public:
  Output(OutputStream& stream, OutputEncoding encoding, const OutputPlace& place = {})
      : stream_(stream), encoding_(encoding), place_(place) {}

  // Writes a Windows-1251 text in the output's encoding; false once a write has failed. Each
  // LF ends the line as the build's lines end (CR LF for Windows); into a terminal, a control
  // character of the text shows as a blank, as in the pane, instead of acting on the terminal.
  bool Print(std::string_view cp1251);
  bool Printf(const char* format, ...) __attribute__((format(QV_PRINTF_FORMAT, 2, 3)));
  bool VPrintf(const char* format, va_list arguments);
  // Bytes that are already in their final encoding (a UTF-8 calendar), unchanged.
  bool WriteRaw(std::string_view bytes);
  OutputEncoding Encoding() const { return encoding_; }
  bool Terminal() const { return place_.terminal; }
  bool Failed() const { return failed_; }

 private:
  bool WriteEncoded(std::string_view cp1251);

  OutputStream& stream_;
  OutputEncoding encoding_;
  OutputPlace place_;
  bool failed_ = false;
};

// A text the platform gave (an argument, a path) as the program's Windows-1251 text: the
// native build's UTF-8, the Windows build's ANSI text as it is.
std::string FromNative(const std::string& text);

// The process's standard output (1) or error (2).
class StandardStream final : public OutputStream {
 public:
  explicit StandardStream(int which) : which_(which) {}
  bool WriteBytes(std::string_view bytes) override;
  bool WriteConsoleText(std::u16string_view text) override;
  // What kind of place the stream goes to.
  OutputPlace Place() const;

 private:
  int which_;
};

}  // namespace qv::tool
