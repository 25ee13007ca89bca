// The skin archive reader and ExtractSkinArchive over archives made by real archivers, and over
// broken copies made here by changing bytes of a good one.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <vector>

#include "skin/SkinArchive.h"
#include "skin/ZipException.h"
#include "skin/ZipReader.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/unit/skin/SkinTestFiles.h"

namespace qv {
namespace {

using test::Get16;
using test::Get32;
using test::Put16;
using test::Put32;

// Runs whole skin archives through ExtractSkinArchiveBytes into an in-memory file system, or
// drives a ZipReader step by step, and compares the files, counts and cause codes that come out.
// Extract is the common path of the extraction tests: it bundles the result, the report and the
// written files, and Member supplies the bytes expected from the real archivers. For the broken
// copies, Parse and FindMember locate a member's central and local records so that single fields
// can be patched in both or in just one. Written paths are looked up as kFolder plus the member
// name, so kFolder has to keep its final backslash.
const std::string kFolder = "C:\\TEMP\\quilvesp\\";
// The ExtractEveryMemberExactly test wants exactly these names in the folder, and
// PrefixIsMeasuredFromTheEndRecord counts six entries, so a change here has to go together with
// the archives and that count.
const char* kMembers[] = {"about.bmp", "daylight.bmp", "daylight.qvd", "exact200000.bin", "notes.txt", "pointer.cur"};

// Gives the bytes a member must have after extraction: two members are computed here, the others
// are read from the daylight sample skin.
std::string Member(const std::string& name) {
  if (name == "exact200000.bin") {
    std::string s(200000, '\0');
    // The i / 251 term shifts the pattern so that it does not simply repeat every 256 bytes: i = 0
    // gives 0, while i = 256 gives 1792 + 1 = 1793, which is 1 after the mask. Data written at the
    // wrong offset therefore shows up as a difference.
    for (int i = 0; i < 200000; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return s;
  }
  if (name == "notes.txt") {
    std::string s;
    // 28 bytes a line, 1120 in all. Tests below rely on the text starting with "A skin".
    for (int i = 0; i < 40; ++i) s += "A skin made for the tests.\r\n";
    return s;
  }
  std::string bytes = test::ReadBytes(test::SampleSkinFile("daylight", name));
  if (name != "daylight.qvd") return bytes;
  // The archives leave out the skin's @2x pictures and the lines that name them.
  std::string kept;
  // Walks line by line with the line feed kept as part of its line, so the lines that stay are
  // copied byte for byte. A last line without a line feed ends at bytes.size().
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    end = end == std::string::npos ? bytes.size() : end + 1;
    if (bytes.substr(at, end - at).find("@2x=") == std::string::npos) kept += bytes.substr(at, end - at);
    at = end;
  }
  return kept;
}

// The outcome of one extraction, kept together so that a test can still look at the written files
// after the call has returned.
struct Extraction {
  bool result = false;
  ExtractReport report;
  test::MemoryFileSystem files;
};

// Each call starts with an empty file system, so whatever is in files afterwards was written by
// this extraction alone.
std::unique_ptr<Extraction> Extract(std::string archive) {
  auto e = std::make_unique<Extraction>();
  e->result = ExtractSkinArchiveBytes(e->files, std::move(archive), "skin.qvs", kFolder, &e->report);
  return e;
}

// An empty string is what the callers take as an archive that was not made: RealArchives skips
// then, BrokenArchives reports a failure.
std::string Fixture(const std::string& name) {
  std::string bytes = test::ReadBytes(test::ArchiveFixture(name));
  return bytes;
}

// Offsets of the records of an archive without prefix, read the simple way for patching.
struct Layout {
  // Offset of the end record. Entry i of central and entry i of local belong to the same member.
  std::size_t end = 0;
  std::vector<std::size_t> central;  // central record offsets
  std::vector<std::size_t> local;    // local header offsets
};

// Trusts the archive's own numbers and checks no signatures, so it has to run on the good bytes,
// before a row changes them. Offsets are used as stored, counted from the start of the file.
Layout Parse(const std::string& z) {
  Layout l;
  // Searches from the back, as the end record is the last record and the same four bytes could
  // also turn up in member data.
  l.end = z.rfind(std::string("PK\x05\x06", 4));
  std::size_t at = Get32(z, l.end + 16);
  for (std::uint32_t i = 0; i < Get16(z, l.end + 10); ++i) {
    l.central.push_back(at);
    l.local.push_back(Get32(z, at + 42));
    // A central record is 46 fixed bytes followed by name, extra field and comment. With the name
    // "about.bmp" and neither of the other two, the step is 46 + 9 = 55.
    at += 46 + Get16(z, at + 28) + Get16(z, at + 30) + Get16(z, at + 32);
  }
  return l;
}

// Returns an index that is valid for both l.central and l.local. The name is compared over the
// length stored in the record, so a longer name with the same beginning does not match.
std::size_t FindMember(const std::string& z, const Layout& l, const std::string& name) {
  for (std::size_t i = 0; i < l.central.size(); ++i)
    if (z.compare(l.central[i] + 46, Get16(z, l.central[i] + 28), name) == 0) return i;
  // ADD_FAILURE does not leave the function: the test is marked as failed and goes on with member
  // 0.
  ADD_FAILURE() << "no member " << name;
  return 0;
}

// The parameter is the file name of an archive; the suite below runs the same checks once for each
// archiver's output.
class RealArchives : public testing::TestWithParam<const char*> {};

TEST_P(RealArchives, ExtractEveryMemberExactly) {
  const std::string bytes = Fixture(GetParam());
  // Archivers differ from machine to machine, so an archive that was not made skips its case
  // instead of failing it.
  if (bytes.empty()) GTEST_SKIP() << GetParam() << " was not made (archiver missing)";
  auto e = Extract(bytes);
  ASSERT_TRUE(e->result) << "cause " << e->report.zipCause;
  EXPECT_EQ(e->report.zipCause, 0);
  EXPECT_TRUE(e->report.refusedName.empty());
  EXPECT_TRUE(e->files.folders.count(kFolder));
  for (const char* name : kMembers) {
    auto it = e->files.files.find(kFolder + name);
    ASSERT_NE(it, e->files.files.end()) << name;
    // Compared inside EXPECT_TRUE so that a failure prints the member's name and not up to 200000
    // bytes of content.
    EXPECT_TRUE(it->second == Member(name)) << name << " differs";
  }
  // Together with the loop above this proves that nothing beyond the expected members was written.
  EXPECT_EQ(e->files.files.size(), std::size(kMembers));
}

INSTANTIATE_TEST_SUITE_P(Archivers, RealArchives,
                         testing::Values("zip-stored.qvs", "zip-deflated.qvs", "zip-comment.qvs", "zip-prefix-stub.qvs",
                                         "zip-descriptors.qvs", "zip-streamed.qvs", "python.qvs", "7z.qvs",
                                         "bsdtar.qvs"),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so "zip-stored.qvs" becomes "zip_stored_qvs". Two
                           // archives must not end up with the same name after this replacement.
                           std::string n = info.param;
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// The archive proper starts 4096 bytes into the file, and its entries must still all be found.
TEST(ZipReader, PrefixIsMeasuredFromTheEndRecord) {
  test::MemoryFileSystem files;
  ZipReader reader(files);
  reader.OpenBytes(Fixture("zip-prefix-stub.qvs"), "stub.qvs");
  EXPECT_EQ(reader.PrefixLength(), 4096u);
  EXPECT_EQ(reader.EntryCount(), 6);
}

TEST(ZipReader, CommentIsKeptAndSkipped) {
  test::MemoryFileSystem files;
  ZipReader reader(files);
  reader.OpenBytes(Fixture("zip-comment.qvs"), "c.qvs");
  EXPECT_GE(reader.CommentLength(), 420u);  // the comment text and its line end
}

// Both calls describe the same entry, since asking for the info does not move to the next one. The
// test needs "about.bmp" to be the first member of the archive.
TEST(ZipReader, NameBufferRule) {
  test::MemoryFileSystem files;
  ZipReader reader(files);
  reader.OpenBytes(Fixture("zip-stored.qvs"), "s.qvs");
  ZipEntryInfo info;
  char small[4] = {'x', 'x', 'x', 'x'};
  reader.GetCurrentEntryInfo(info, small, sizeof small);
  EXPECT_EQ(std::string(small, 4), "abou");  // filled, no zero byte
  char big[16];
  // Filled with 'x' first, so EXPECT_STREQ can only pass if the reader itself wrote the zero byte
  // after the nine characters.
  std::memset(big, 'x', sizeof big);
  reader.GetCurrentEntryInfo(info, big, sizeof big);
  EXPECT_STREQ(big, "about.bmp");
  EXPECT_EQ(info.nameLength, 9u);
  EXPECT_EQ(info.modificationTime.year >= 1980, true);
}

// An archive is open and has a current entry, but OpenCurrentMember was not called. The exception
// must also carry the name that was given to OpenBytes.
TEST(ZipReader, MemberOperationsWithoutMemberAreCause10) {
  test::MemoryFileSystem files;
  ZipReader reader(files);
  reader.OpenBytes(Fixture("zip-stored.qvs"), "s.qvs");
  char b[8];
  try {
    reader.ReadCurrentMember(b, sizeof b);
    FAIL() << "no exception";
  } catch (const CZipException& e) {
    EXPECT_EQ(e.cause, kZipBadFuncParam);
    EXPECT_EQ(e.path, "s.qvs");
  }
}

// A buffer of exactly the member's size is filled by one read; only the next read, which returns
// 0, tells the caller that the end has been reached.
TEST(ZipReader, ExactChunkIsOneReadThenZero) {
  test::MemoryFileSystem files;
  ZipReader reader(files);
  reader.OpenBytes(Fixture("zip-deflated.qvs"), "d.qvs");
  ZipEntryInfo info;
  // The string is just a 64-byte buffer here. The loop compares through c_str(), which stops at
  // the zero byte; comparing the string itself would include the rest of the 64 bytes and never
  // match.
  std::string name(64, '\0');
  do {
    reader.GetCurrentEntryInfo(info, name.data(), name.size());
  } while (std::string(name.c_str()) != "exact200000.bin" && reader.GoToNextEntry());
  // The loop also ends when GoToNextEntry finds no further entry; the 200000 expected below would
  // then not fit the member that is opened.
  reader.OpenCurrentMember();
  std::vector<char> buffer(200000);
  EXPECT_EQ(reader.ReadCurrentMember(buffer.data(), buffer.size()), 200000u);
  EXPECT_EQ(reader.ReadCurrentMember(buffer.data(), buffer.size()), 0u);
  EXPECT_NO_THROW(reader.Close());
}

// The first entry is opened and only 10 bytes are read, so the inflater is still in the middle of
// its work when the member is closed.
TEST(ZipReader, InflaterBlocksAreGivenBack) {
  test::MemoryFileSystem files;
  ZipReader reader(files);
  reader.OpenBytes(Fixture("zip-deflated.qvs"), "d.qvs");
  reader.OpenCurrentMember();
  char b[10];
  reader.ReadCurrentMember(b, sizeof b);
  EXPECT_GT(reader.InflaterBlockCount(), 0u);
  reader.CloseCurrentMember();  // closed early: no CRC check
  EXPECT_EQ(reader.InflaterBlockCount(), 0u);
}

// Through ExtractSkinArchive the same condition is no exception but a result of true with
// report.fileError set. A true result therefore does not mean that anything was extracted.
TEST(ZipReader, ArchiveThatCannotBeReadIsTheFileLayersError) {
  test::MemoryFileSystem files;
  ZipReader reader(files);
  EXPECT_THROW(reader.Open("C:\\missing.qvs"), FileLayerException);
  ExtractReport report;
  EXPECT_TRUE(ExtractSkinArchive(files, "C:\\missing.qvs", kFolder, &report));  // not a format error
  EXPECT_FALSE(report.fileError.empty());
}

// Broken copies: each row changes bytes of a good archive and names the failure it must give.
struct Breakage {
  const char* name;
  const char* base;
  // Works in place on a copy of the base archive that belongs to this row only. Rows whose base is
  // already unusual leave it as it is.
  std::function<void(std::string&)> change;
  // The value -1 stands for either kZipDataError or kZipBadCrc; such a row ends after that check,
  // so its kept field is not looked at.
  int cause;         // expected ZipCause, 0 for success
  const char* kept;  // a member that must have been written before the failure, or nullptr
};

// Each row goes through the same steps: load the base, change it, extract, then compare result,
// cause and, where one is named, the member that must already be written.
TEST(ExtractSkinArchive, BrokenArchives) {
  const std::vector<Breakage> rows = {
      {"truncated to half", "zip-deflated.qvs", [](std::string& z) { z.resize(z.size() / 2); }, kZipBadZipFile,
       nullptr},
      {"shorter than an end record", "zip-deflated.qvs", [](std::string& z) { z = z.substr(z.size() - 10); },
       kZipBadZipFile, nullptr},
      {"empty file", "zip-deflated.qvs", [](std::string& z) { z.clear(); }, kZipBadZipFile, nullptr},
      {"no entries", "python-empty.qvs", [](std::string&) {}, kZipBadZipFile, nullptr},
      {"CRC changed in both records", "zip-stored.qvs",
       [](std::string& z) {
         Layout l = Parse(z);
         const std::size_t i = FindMember(z, l, "daylight.bmp");
         // The CRC is at offset 16 of the central record and 14 of the local header. Both get the
         // same flipped bit, so the two still agree and the failure comes from the data's CRC,
         // after the member was written.
         Put32(z, l.central[i] + 16, Get32(z, l.central[i] + 16) ^ 1);
         Put32(z, l.local[i] + 14, Get32(z, l.local[i] + 14) ^ 1);
       },
       kZipBadCrc, "daylight.bmp"},
      {"stored data changed", "zip-stored.qvs",
       [](std::string& z) {
         Layout l = Parse(z);
         const std::size_t i = FindMember(z, l, "notes.txt");
         // 30 is the fixed header, 9 the length of "notes.txt", then the extra field; + 5 is the
         // sixth data byte. In "A skin" that is the 'n', which turns into 'N'.
         z[l.local[i] + 30 + 9 + Get16(z, l.local[i] + 28) + 5] ^= 0x20;
       },
       kZipBadCrc, "notes.txt"},
      {"deflated data changed", "zip-deflated.qvs",
       [](std::string& z) {
         Layout l = Parse(z);
         const std::size_t i = FindMember(z, l, "exact200000.bin");
         const std::size_t data = l.local[i] + 30 + Get16(z, l.local[i] + 26) + Get16(z, l.local[i] + 28);
         for (int k = 0; k < 16; ++k) z[data + 40 + k] ^= 0x5A;
       },
       -1, nullptr},  // a data error or a CRC error, whichever the stream meets
      {"local method disagrees", "zip-deflated.qvs",
       [](std::string& z) {
         Layout l = Parse(z);
         // Sets the method to 0, stored, in the second member's local header only, while its
         // central record still says deflated. The first member is sound and must have been
         // written by then.
         Put16(z, l.local[1] + 8, 0);
       },
       kZipBadZipFile, "about.bmp"},
      {"local size disagrees", "zip-deflated.qvs",
       [](std::string& z) {
         Layout l = Parse(z);
         // Only the local header's uncompressed size changes. As this is the first member, no
         // earlier one can have been written.
         Put32(z, l.local[0] + 22, Get32(z, l.local[0] + 22) + 1);
       },
       kZipBadZipFile, nullptr},
      {"local name length disagrees", "zip-deflated.qvs",
       [](std::string& z) {
         Layout l = Parse(z);
         Put16(z, l.local[0] + 26, 3);
       },
       kZipBadZipFile, nullptr},
      {"wrong central signature", "zip-deflated.qvs", [](std::string& z) { z[Parse(z).central[2] + 3] = 9; },
       kZipBadZipFile, "daylight.bmp"},
      {"end record disk number", "zip-deflated.qvs", [](std::string& z) { Put16(z, Parse(z).end + 4, 1); },
       kZipBadZipFile, nullptr},
      {"entry counts disagree", "zip-deflated.qvs", [](std::string& z) { Put16(z, Parse(z).end + 8, 2); },
       kZipBadZipFile, nullptr},
      {"central directory past the end record", "zip-deflated.qvs",
       [](std::string& z) { Put32(z, Parse(z).end + 12, Get32(z, Parse(z).end + 12) + 100000); }, kZipBadZipFile,
       nullptr},
      {"local header offset past the file", "zip-deflated.qvs",
       [](std::string& z) { Put32(z, Parse(z).central[0] + 42, 0x7FFFFFF0); }, kZipBadZipFile, nullptr},
      {"stored member longer than its data", "zip-stored.qvs",
       [](std::string& z) {
         // Uncompressed size grows in both records, compressed size stays: the input runs out.
         Layout l = Parse(z);
         const std::size_t i = FindMember(z, l, "notes.txt");
         // notes.txt has 1120 bytes, so both records now claim 2120.
         Put32(z, l.central[i] + 24, Get32(z, l.central[i] + 24) + 1000);
         Put32(z, l.local[i] + 22, Get32(z, l.local[i] + 22) + 1000);
       },
       kZipBadZipFile, nullptr},
      {"deflated stream cut short", "zip-deflated.qvs",
       [](std::string& z) {
         Layout l = Parse(z);
         const std::size_t i = FindMember(z, l, "exact200000.bin");
         // The compressed size is halved in both records, so they agree and the reader runs out of
         // input in the middle of the stream. The declared 200000 uncompressed bytes stay.
         const std::uint32_t shorter = Get32(z, l.central[i] + 20) / 2;
         Put32(z, l.central[i] + 20, shorter);
         Put32(z, l.local[i] + 18, shorter);
       },
       kZipBufError, nullptr},
      {"member inflates beyond its declared size", "zip-deflated.qvs",
       [](std::string& z) {
         Layout l = Parse(z);
         const std::size_t i = FindMember(z, l, "exact200000.bin");
         // Both records agree on 1000 bytes, yet the stream still holds 200000; only inflating it
         // can reveal the difference.
         Put32(z, l.central[i] + 24, 1000);
         Put32(z, l.local[i] + 22, 1000);
       },
       kZipBadZipFile, nullptr},
      {"two entries share one member", "zip-stored.qvs",
       [](std::string& z) {
         Layout l = Parse(z);
         // The second central record is pointed at the first member, with its sizes and name.
         z.replace(l.central[1] + 10, 32, z.substr(l.central[0] + 10, 32));
         // The 32 bytes copied above cover offsets 10 to 41 and stop just short of the local
         // header offset at 42, which is therefore set separately.
         Put32(z, l.central[1] + 42, static_cast<std::uint32_t>(l.local[0]));
         z.replace(l.central[1] + 46, 9, "about.bmp");
       },
       kZipBadZipFile, "about.bmp"},
      {"fake end signature nearest the end wins", "zip-comment.qvs",
       [](std::string& z) { z.replace(z.size() - 30, 4, std::string("PK\x05\x06", 4)); }, kZipBadZipFile, nullptr},
      {"bzip2 member", "zip-bzip2.qvs", [](std::string&) {}, kZipBadZipFile, nullptr},
      {"ZIP64 sizes in the local header", "python-zip64.qvs", [](std::string&) {}, kZipBadZipFile, nullptr},
  };
  for (const Breakage& row : rows) {
    std::string z = Fixture(row.base);
    // Unlike in RealArchives a missing base is a failure here, since an empty archive would give
    // kZipBadZipFile and let many rows pass for the wrong reason.
    if (z.empty()) {
      ADD_FAILURE() << row.name << ": fixture " << row.base << " missing";
      continue;
    }
    row.change(z);
    auto e = Extract(z);
    if (row.cause == -1) {
      EXPECT_FALSE(e->result) << row.name;
      EXPECT_TRUE(e->report.zipCause == kZipDataError || e->report.zipCause == kZipBadCrc)
          << row.name << ": cause " << e->report.zipCause;
      continue;
    }
    EXPECT_EQ(e->result, row.cause == 0) << row.name;
    EXPECT_EQ(e->report.zipCause, row.cause) << row.name;
    if (row.kept) {
      EXPECT_TRUE(e->files.files.count(kFolder + row.kept)) << row.name << ": " << row.kept;
    }
  }
}

// Info-ZIP streaming from standard input puts ZIP64 fields only in the local extra field and the
// data descriptor; the central record holds plain sizes, so the member reads normally.
TEST(ExtractSkinArchive, StreamedZip64FieldsOnlyInTheLocalHeader) {
  // The member is called "-", the name Info-ZIP gives to standard input, and has 100 lines of 17
  // bytes.
  auto e = Extract(Fixture("zip64-stdin.qvs"));
  EXPECT_TRUE(e->result);
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += "streamed member\r\n";
  EXPECT_EQ(e->files.files[kFolder + "-"], expected);
}

TEST(ExtractSkinArchive, DamagedMemberStaysWrittenAfterCrcError) {
  std::string z = Fixture("zip-stored.qvs");
  Layout l = Parse(z);
  const std::size_t i = FindMember(z, l, "notes.txt");
  // Uses the name and extra lengths of the local header, because the extra field in the central
  // record may have another length.
  const std::size_t data = l.local[i] + 30 + Get16(z, l.local[i] + 26) + Get16(z, l.local[i] + 28);
  z[data] = 'a';  // "A skin..." becomes "a skin..."
  auto e = Extract(z);
  EXPECT_FALSE(e->result);
  EXPECT_EQ(e->report.zipCause, kZipBadCrc);
  ASSERT_TRUE(e->files.files.count(kFolder + "notes.txt"));
  EXPECT_EQ(e->files.files[kFolder + "notes.txt"][0], 'a');
}

// In each archive a good daylight.qvd comes before the member with the hostile name. The refusal
// shows in the report and not in the result, which stays true.
TEST(ExtractSkinArchive, HostileNamesStopTheExtractionAndWriteNothingOutside) {
  const char* tags[] = {"slash",      "backslash",    "dotdot",         "climb",   "drive",    "stream", "device",
                        "device-ext", "trailing-dot", "trailing-space", "control", "wildcard", "zero",   "empty"};
  for (const char* tag : tags) {
    auto e = Extract(Fixture(std::string("name-") + tag + ".qvs"));
    EXPECT_TRUE(e->result) << tag;  // stops as for a file that cannot be created
    // For the tag "empty" the refused name is itself empty, so only refusedReason can show the
    // refusal there.
    EXPECT_FALSE(e->report.refusedName.empty() && std::string(tag) != "empty") << tag;
    EXPECT_FALSE(e->report.refusedReason.empty()) << tag;
    // Only the description, written before the hostile member, exists; nothing else anywhere.
    ASSERT_EQ(e->files.files.size(), 1u) << tag;
    EXPECT_EQ(e->files.files.begin()->first, kFolder + "daylight.qvd") << tag;
  }
}

// Sorting by plain bytes would put "Zeta.qvd" first, as 'Z' is 0x5A and 'a' is 0x61. The extension
// must match as a whole: "gamma.qvdx" is left out.
TEST(SkinDescriptionsIn, SortedByNameWithLatinLettersFoldedWhateverTheFolderListsFirst) {
  test::MemoryFileSystem files;  // lists in byte order: "Zeta" before "alpha"
  for (const char* name : {"Zeta.qvd", "alpha.qvd", "beta.qvd", "gamma.qvdx", "notes.txt"})
    files.files[std::string("C:\\w\\") + name] = "x";
  EXPECT_EQ(SkinDescriptionsIn(files, "C:\\w\\"), (std::vector<std::string>{"alpha.qvd", "beta.qvd", "Zeta.qvd"}));
}

// Device names are refused whatever their case, and also with an extension or a space after them
// ("aux .txt", "COM1.a.b"). Names that merely begin like one, such as "CONSOLE.bmp" or "com10",
// are accepted.
TEST(IsSafeMemberName, Table) {
  const struct {
    const char* name;
    bool safe;
  } rows[] = {
      {"main.bmp", true}, {"Skin 2.qvd", true}, {"..bmp", true}, {"a..b", true},     {"CONSOLE.bmp", true},
      {"COM0.bmp", true}, {"com10", true},      {"con", false},  {"Con.bmp", false}, {"aux .txt", false},
      {"LPT9", false},    {"COM1.a.b", false},  {"prn", false},  {"a/b", false},     {"a\\b", false},
      {"..", false},      {".", false},         {"c:x", false},  {"x:", false},      {"a.", false},
      {"a ", false},      {"a\tb", false},      {"a|b", false},  {"a<b", false},     {"a\"b", false},
      {"a?b", false},     {"\x7f", false},      {"", false},
  };
  for (const auto& row : rows) EXPECT_EQ(IsSafeMemberName(row.name), row.safe) << '"' << row.name << '"';
  // The length 3 is given explicitly; without it the string would end at the zero byte and be just
  // "a".
  EXPECT_FALSE(IsSafeMemberName(std::string("a\0b", 3)));
  // Bytes above 127 (Cyrillic names in the ANSI code page) are ordinary.
  EXPECT_TRUE(IsSafeMemberName("\xd4\xee\xed.bmp"));
}

// An archive bomb: one deflated member of 65 MiB of zeros declared honestly. Refused before
// anything is written, as the total would pass the extraction's bound.
TEST(ExtractSkinArchive, TotalIsBounded) {
  const std::size_t size = kMaxExtractedBytes + 1024 * 1024;
  std::string zeros(size, '\0');
  z_stream s{};
  // Negative window bits make zlib write a raw deflate stream without its own header and trailer,
  // which is the form a ZIP member has.
  deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // A buffer of deflateBound's size lets the single deflate call with Z_FINISH reach Z_STREAM_END.
  std::string packed(deflateBound(&s, size), '\0');
  s.next_in = reinterpret_cast<Bytef*>(zeros.data());
  s.avail_in = static_cast<uInt>(size);
  s.next_out = reinterpret_cast<Bytef*>(packed.data());
  s.avail_out = static_cast<uInt>(packed.size());
  ASSERT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
  packed.resize(s.total_out);
  deflateEnd(&s);
  const std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(size));
  const std::string name = "big.bmp";
  // The fixed parts of the three records, without names. Fields not set below stay 0, among them
  // the local header offset, which is right because the only member starts the file.
  std::string local(30, '\0'), central(46, '\0'), end(22, '\0');
  Put32(local, 0, 0x04034b50);
  Put16(local, 8, 8);
  Put32(local, 14, crc);
  Put32(local, 18, static_cast<std::uint32_t>(packed.size()));
  Put32(local, 22, static_cast<std::uint32_t>(size));
  Put16(local, 26, static_cast<std::uint32_t>(name.size()));
  Put32(central, 0, 0x02014b50);
  // Offsets 8 to 23 of the local header go to 10 to 25 of the central record, where the same
  // fields stand two bytes later. That ends halfway through the uncompressed size, which is
  // written in full below.
  central.replace(10, 16, local.substr(8, 16));
  Put32(central, 20, static_cast<std::uint32_t>(packed.size()));
  Put32(central, 24, static_cast<std::uint32_t>(size));
  Put16(central, 28, static_cast<std::uint32_t>(name.size()));
  Put32(end, 0, 0x06054b50);
  Put16(end, 8, 1);
  Put16(end, 10, 1);
  Put32(end, 12, static_cast<std::uint32_t>(46 + name.size()));
  // The central directory starts after the local header, the name and the packed data, so this sum
  // has to follow the order in which the parts are joined below. The directory's size is 46 + 7 =
  // 53.
  Put32(end, 16, static_cast<std::uint32_t>(30 + name.size() + packed.size()));
  auto e = Extract(local + name + packed + central + name + end);
  EXPECT_FALSE(e->result);
  // Sizes, CRC and offsets are all consistent, which leaves the bound on the total as the reason
  // for the refusal.
  EXPECT_EQ(e->report.zipCause, kZipBadZipFile);
  EXPECT_TRUE(e->files.files.empty());
}

// Pairs of a library code and the cause it maps to. Codes without a cause of their own, here -7, 0
// and -104, give 1.
TEST(ZipCause, Table) {
  const int codes[][2] = {{1, 2},  {2, 3},     {-1, 4},    {-2, 5},    {-3, 6}, {-4, 7}, {-5, 8},
                          {-6, 9}, {-102, 10}, {-103, 11}, {-105, 12}, {-7, 1}, {0, 1},  {-104, 1}};
  for (const auto& c : codes) EXPECT_EQ(ZipCauseFromCode(c[0]), c[1]) << "code " << c[0];
  // The constructor takes the raw code, not the cause: -105 maps to 12, so the text must be that
  // of cause 12, also when read through the base class.
  CZipException e(-105, "x.qvs");
  const ProgramException& base = e;  // caught by a handler for the program's base
  EXPECT_STREQ(base.what(), ZipCauseText(12));
}

}  // namespace
}  // namespace qv
