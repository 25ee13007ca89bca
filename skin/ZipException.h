// Exceptions of the skin archive reader. They are thrown inside the reader only and caught where
// an archive is extracted; everywhere else the program reports failure by return values.
#pragma once

#include <exception>
#include <string>

namespace qv {

// The program's exception base: a handler for it catches every exception the program throws.
class ProgramException : public std::exception {
 public:
  const char* what() const noexcept override { return "program exception"; }
};

// ZipCause numbers, and the codes the reader raises (zlib results and the reader's own).
enum ZipCause : int {
  kZipGeneric = 1,
  kZipStreamEnd = 2,
  kZipNeedDict = 3,
  kZipErrno = 4,
  kZipStreamError = 5,
  kZipDataError = 6,
  kZipMemError = 7,
  kZipBufError = 8,
  kZipVersionError = 9,
  kZipBadFuncParam = 10,
  kZipBadZipFile = 11,
  kZipBadCrc = 12,
};

inline constexpr int kZipCodeBadFuncParam = -102;
inline constexpr int kZipCodeBadZipFile = -103;
inline constexpr int kZipCodeBadCrc = -105;

// Maps a raised code to its cause.
int ZipCauseFromCode(int code);
// A short English description of a cause, for qvtool.
const char* ZipCauseText(int cause);

class CZipException : public ProgramException {
 public:
  CZipException(int code, std::string archivePath) : cause(ZipCauseFromCode(code)), path(std::move(archivePath)) {}
  const char* what() const noexcept override { return ZipCauseText(cause); }

  int cause;
  std::string path;  // empty when the archive was not open
};

// The file layer's own failure (the archive cannot be opened or read). Not a CZipException:
// the extraction treats it as the file layer's error, not as a bad archive.
class FileLayerException : public ProgramException {
 public:
  explicit FileLayerException(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace qv
