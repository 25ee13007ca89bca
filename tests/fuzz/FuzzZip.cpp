// Fuzz harness: the skin archive reader and ExtractSkinArchive over any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "skin/SkinArchive.h"
#include "skin/ZipException.h"
#include "skin/ZipReader.h"
#include "tests/support/MemoryFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    qv::test::MemoryFileSystem files;
    qv::ExtractReport report;
    const std::string folder = "C:\\TEMP\\quilvesp\\";
    qv::ExtractSkinArchiveBytes(files, bytes, "fuzz.qvs", folder, &report);
    // Nothing may be written outside the folder, nor below it.
    for (const auto& [path, content] : files.files)
      if (path.rfind(folder, 0) != 0 || path.find_first_of("\\/:", folder.size()) != std::string::npos)
        __builtin_trap();
  }
  // The reader's operations in other orders, with small buffers and early closes.
  qv::test::MemoryFileSystem files;
  qv::ZipReader reader(files);
  try {
    reader.OpenBytes(bytes, "fuzz.qvs");
    int entries = 0;
    do {
      qv::ZipEntryInfo info;
      char name[8], extra[4], comment[4];
      reader.GetCurrentEntryInfo(info, name, sizeof name, extra, sizeof extra, comment, sizeof comment);
      reader.OpenCurrentMember();
      char buffer[333];
      std::size_t total = 0, got;
      while ((got = reader.ReadCurrentMember(buffer, sizeof buffer)) > 0 && total < (1u << 20)) total += got;
      if (++entries % 2 == 0) reader.CloseCurrentMember();
    } while (reader.GoToNextEntry() && entries < 64);
    reader.Close();
  } catch (const qv::ProgramException&) {
  }
  return 0;
}
