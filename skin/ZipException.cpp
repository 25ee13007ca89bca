// The code-to-cause table of the archive reader and the causes' descriptions.
#include "skin/ZipException.h"

namespace qv {

// Translates the codes raised by the archive reader into the program's own causes, and causes into
// text. A CZipException maps its code once, when it is made, and its what() looks the text up from
// the stored cause. The zlib results keep zlib's numbers, so the reader can raise them as they
// come.
int ZipCauseFromCode(int code) {
  switch (code) {
    case 1:
      return kZipStreamEnd;
    case 2:
      return kZipNeedDict;
    case -1:
      return kZipErrno;
    case -2:
      return kZipStreamError;
    case -3:
      return kZipDataError;
    case -4:
      return kZipMemError;
    case -5:
      return kZipBufError;
    case -6:
      return kZipVersionError;
    case kZipCodeBadFuncParam:
      return kZipBadFuncParam;
    case kZipCodeBadZipFile:
      return kZipBadZipFile;
    case kZipCodeBadCrc:
      return kZipBadCrc;
    // Also takes 0, which is zlib's success and no error.
    default:
      return kZipGeneric;
  }
}

// Returns string literals only, so what() can hand the pointer out without allocating and it
// outlives the exception.
const char* ZipCauseText(int cause) {
  switch (cause) {
    case kZipStreamEnd:
      return "unexpected end of the deflate stream";
    case kZipNeedDict:
      return "the deflate stream needs a preset dictionary";
    case kZipErrno:
      return "file error inside the inflater";
    case kZipStreamError:
      return "inflater stream error";
    case kZipDataError:
      return "deflate data error (damaged member)";
    case kZipMemError:
      return "out of memory while inflating";
    case kZipBufError:
      return "the compressed data ends before the deflate stream does";
    case kZipVersionError:
      return "zlib version mismatch";
    case kZipBadFuncParam:
      return "member operation without a current entry or open member";
    case kZipBadZipFile:
      return "bad archive (record not found, wrong signature or inconsistent field)";
    case kZipBadCrc:
      return "CRC-32 mismatch (damaged member)";
    default:
      return "generic archive error";
  }
}

}  // namespace qv
