// ExtractSkinArchive: walks the archive once and writes each member through the file port.
#include "skin/SkinArchive.h"

#include <algorithm>
#include <memory>

#include "skin/ZipException.h"
#include "skin/ZipReader.h"

namespace qv {

namespace {

// Unpacks a skin archive, read from disk or held in memory, into one folder and picks the skin
// descriptions found there. Both public entry points go through Run, which opens the reader and
// hands it to Extract; that loop checks a member's name and declared size before it creates,
// unpacks and writes the file. Failures travel up as exceptions, and Run turns a CZipException
// into false and other standard exceptions into true, with the cause left in the optional report.
constexpr std::size_t kChunk = 200000;

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Device names Windows opens instead of a file, with or without an extension ("nul.bmp").
bool IsDeviceName(const std::string& name) {
  // The part before the first dot counts, without trailing blanks: "con .txt" gives "CON".
  std::string base;
  for (char c : name) {
    if (c == '.') break;
    base += AsciiUpper(c);
  }
  while (!base.empty() && base.back() == ' ') base.pop_back();
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
  if (base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '1' &&
      base[3] <= '9')
    return true;
  return false;
}

bool Refuse(std::string* reason, const char* why) {
  if (reason) *reason = why;
  return false;
}

bool Extract(FileSystem& files, ZipReader& reader, const std::string& folder, ExtractReport* report) {
  std::size_t totalWritten = 0;
  std::unique_ptr<char[]> chunk(new char[kChunk]);
  // The body runs before GoToNextEntry, so the reader must already stand on the first member.
  do {
    ZipEntryInfo info;
    reader.GetCurrentEntryInfo(info);
    std::string name(info.nameLength + 1, '\0');
    reader.GetCurrentEntryInfo(info, name.data(), name.size());
    name.resize(info.nameLength);

    std::string why;
    // Has to come before JoinPath, which joins folder and name without looking at the name.
    if (!IsSafeMemberName(name, &why)) {
      // Stops as a member that cannot be created does: the extraction ends and reports success.
      if (report) {
        report->refusedName = name;
        report->refusedReason = why;
      }
      return true;
    }
    // Subtracting from the limit keeps a huge declared size from overflowing a sum: with 60 MiB
    // written, a member declaring 5 MiB is refused.
    if (info.uncompressedSize > kMaxExtractedBytes - totalWritten)
      throw CZipException(kZipCodeBadZipFile, reader.Path());

    const std::string path = JoinPath(files, folder, name);
    if (!files.WriteNewFile(path, std::string())) throw FileLayerException("cannot create " + path);
    std::string content;
    try {
      reader.OpenCurrentMember();
      std::size_t got;
      // A short read ends the member: 450000 bytes come as 200000, 200000 and 50000, while exactly
      // 400000 need a third read that gives 0.
      do {
        got = reader.ReadCurrentMember(chunk.get(), kChunk);
        content.append(chunk.get(), got);
      } while (got == kChunk);
    } catch (...) {
      files.WriteNewFile(path, content);  // what got out stays, as far as it got
      // Rethrown unchanged, so that Run still tells a format error from a file error.
      throw;
    }
    if (!files.WriteNewFile(path, content)) throw FileLayerException("cannot write " + path);
    totalWritten += content.size();
    // Reached after the full write, so a member cut short is not listed.
    if (report) report->written.push_back(name);
    // File times and DOS attributes are not set: nothing in the program reads them, and the
    // high half of the external attributes of archives made on Unix is a mode, not attributes.
  } while (reader.GoToNextEntry());
  reader.Close();
  return true;
}

bool Run(FileSystem& files, const std::string& archivePath, const std::string& folder, ExtractReport* report,
         std::string* bytes) {
  files.CreateFolder(folder);  // an existing folder is no error
  ZipReader reader(files);
  try {
    if (bytes)
      reader.OpenBytes(std::move(*bytes), archivePath);
    else
      reader.Open(archivePath);
    return Extract(files, reader, folder, report);
  } catch (const CZipException& e) {
    if (report) report->zipCause = e.cause;
    return false;
  } catch (const std::exception& e) {
    // The result is true here, so a caller learns of this stop from the report alone.
    if (report) report->fileError = e.what();
    return true;
  }
}

}  // namespace

bool IsSafeMemberName(const std::string& name, std::string* reason) {
  if (name.empty()) return Refuse(reason, "empty name");
  for (char ch : name) {
    // Where char is signed, bytes above 127 would be negative and fall under the control character
    // test below.
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) return Refuse(reason, "zero byte inside the name");
    if (c == '/' || c == '\\') return Refuse(reason, "path separator in the name");
    if (c == ':') return Refuse(reason, "colon in the name (drive or alternate data stream)");
    if (c < 32 || c == 127) return Refuse(reason, "control character in the name");
    if (c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*')
      return Refuse(reason, "character Windows does not allow in file names");
  }
  // Tested before the trailing dot rule, which would also refuse both names but with a less exact
  // reason.
  if (name == "." || name == "..") return Refuse(reason, "'..' or '.' as a name");
  // Windows drops trailing dots and blanks, so "a.bmp." would open "a.bmp".
  if (name.back() == '.' || name.back() == ' ') return Refuse(reason, "name ends with a dot or a blank");
  if (IsDeviceName(name)) return Refuse(reason, "reserved device name");
  return true;
}

namespace {

char FoldLatin(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string FoldedLatin(std::string s) {
  for (char& c : s) c = FoldLatin(c);
  return s;
}

}  // namespace

std::vector<std::string> SkinDescriptionsIn(FileSystem& files, const std::string& folder) {
  std::vector<std::string> names;
  // The pattern alone also matches short names on Windows ("a.qvdx" as "A~1.QVD").
  for (std::string& name : files.ListFiles(folder, "*.qvd")) {
    const std::string folded = FoldedLatin(name);
    // The length test leaves out a bare ".qvd" and keeps the subtraction from wrapping on shorter
    // names.
    if (folded.size() > 4 && folded.compare(folded.size() - 4, 4, ".qvd") == 0) names.push_back(std::move(name));
  }
  // Names that fold alike, such as "A.qvd" and "a.qvd", are ordered by their raw bytes, so the
  // listing order cannot decide between them.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string fa = FoldedLatin(a), fb = FoldedLatin(b);
    return fa != fb ? fa < fb : a < b;
  });
  return names;
}

// An empty folder gives the bare name, and a folder ending in either slash gets no second
// separator.
std::string JoinPath(const FileSystem& files, const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  if (last == files.Separator() || last == '/' || last == '\\') return folder + name;
  return folder + files.Separator() + name;
}

bool ExtractSkinArchive(FileSystem& files, const std::string& archivePath, const std::string& folder,
                        ExtractReport* report) {
  return Run(files, archivePath, folder, report, nullptr);
}

bool ExtractSkinArchiveBytes(FileSystem& files, std::string archive, const std::string& archivePath,
                             const std::string& folder, ExtractReport* report) {
  // The archive is this function's own copy, so Run may move its bytes into the reader.
  return Run(files, archivePath, folder, report, &archive);
}

}  // namespace qv
