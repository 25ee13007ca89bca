// The chooser's preview: what a good archive shows, the archives and descriptions that leave
// the panel empty, and the preview folder's life (cleared between selections, removed at end).
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/MemoryFileSystem.h"
#include "windows/chooser/SkinPreview.h"

namespace qv {
namespace {

using test::MemoryFileSystem;

// Checks what SkinPreview shows for an archive and what it leaves on disk. The archives are read
// from fixtures or written byte by byte by MakeArchive, put into an in-memory file system and
// passed to Build, which extracts them into the preview folder and reads the description and both
// pictures from there. ExpectDaylightShown and ExpectEmpty then state the two allowed outcomes,
// everything or nothing. The later tests follow the folder itself through repeated Builds and the
// end of the preview.
const std::string kPreviewFolder = "C:\\TEMP\\browse\\";
const std::string kArchive = "C:\\Skins\\Chosen.qvs";

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string,
// which the archiver test uses to skip a fixture.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
std::string Fixture(const std::string& name) { return ReadBytes(std::string(QV_SKIN_ARCHIVES) + "/" + name); }
std::string Daylight(const std::string& name) {
  return ReadBytes(std::string(QV_SOURCE_DIR) + "/skins/daylight/" + name);
}

// ZIP stores numbers with the low byte first, whatever the host's order; the casts keep only the
// low 8 bits.
void Put16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v);
  s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

std::string RawDeflate(const std::string& data) {
  z_stream z{};
  // Negative window bits make zlib write a bare deflate stream without its own header and
  // checksum, the form a ZIP member needs.
  deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound needs the settings made by deflateInit2. With this much room a single deflate
  // call with Z_FINISH completes the stream, and total_out then gives the length to keep.
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

struct Member {
  std::string name;
  std::string content;
  bool deflated = false;
};

// A one-disk archive written field by field, so a test shows exactly what the archive holds.
std::string MakeArchive(const std::vector<Member>& members) {
  // body collects the local headers with their data, central the directory that repeats them; the
  // directory can follow only once all members are in body.
  std::string body, central;
  for (const Member& m : members) {
    const std::string data = m.deflated ? RawDeflate(m.content) : m.content;
    // The checksum covers the content before compression, as ZIP requires for both methods.
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(m.content.data()), static_cast<uInt>(m.content.size())));
    // Taken before the header is appended, since the directory must point at the start of this
    // member's local header.
    const std::uint32_t offset = static_cast<std::uint32_t>(body.size());
    const std::uint32_t method = m.deflated ? 8 : 0;
    Put32(body, 0x04034b50);
    for (std::uint32_t v : {20u, 0u, method}) Put16(body, v);
    // The first value is the DOS time and date, low half first: time 0 and date 0x0021, which is 1
    // January 1980. Then follow the checksum, the stored size and the full size.
    for (std::uint32_t v :
         {0x00210000u, crc, static_cast<std::uint32_t>(data.size()), static_cast<std::uint32_t>(m.content.size())})
      Put32(body, v);
    Put16(body, static_cast<std::uint32_t>(m.name.size()));
    Put16(body, 0);
    body += m.name + data;
    Put32(central, 0x02014b50);
    for (std::uint32_t v : {20u, 20u, 0u, method}) Put16(central, v);
    for (std::uint32_t v :
         {0x00210000u, crc, static_cast<std::uint32_t>(data.size()), static_cast<std::uint32_t>(m.content.size())})
      Put32(central, v);
    for (std::uint32_t v : {static_cast<std::uint32_t>(m.name.size()), 0u, 0u, 0u, 0u}) Put16(central, v);
    Put32(central, 0x20);
    Put32(central, offset);
    central += m.name;
  }
  std::string end;
  Put32(end, 0x06054b50);
  // Two disk numbers, then the entry count for this disk and for the whole archive, equal because
  // there is one disk.
  for (std::uint32_t v :
       {0u, 0u, static_cast<std::uint32_t>(members.size()), static_cast<std::uint32_t>(members.size())})
    Put16(end, v);
  Put32(end, static_cast<std::uint32_t>(central.size()));
  // The directory starts right after body, so body's size is its offset.
  Put32(end, static_cast<std::uint32_t>(body.size()));
  Put16(end, 0);
  return body + central + end;
}

// The sample skin's description with one line replaced (or removed, with an empty line).
std::string Description(const std::string& line = "", const std::string& replacement = "") {
  std::string text = Daylight("daylight.qvd");
  if (!line.empty()) {
    // A line that is no longer in the sample fails here instead of letting a row run with the
    // unchanged description. The failure does not stop the function, so replace must still be kept
    // from npos, where it would throw.
    const std::size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) text.replace(at, line.size(), replacement);
  }
  return text;
}

std::vector<Member> SkinMembers(const std::string& description) {
  return {{"daylight.qvd", description},
          {"daylight.bmp", Daylight("daylight.bmp"), true},
          {"about.bmp", Daylight("about.bmp"), true}};
}

// SkinPreview works on this file system and removes its folder there when it ends, so the fixture
// must be declared before the preview to outlive it.
struct PreviewFixture {
  MemoryFileSystem files;

  std::vector<std::string> PreviewFiles() { return files.ListFiles(kPreviewFolder, "*"); }
};

void ExpectDaylightShown(const SkinPreview& preview, const std::string& row) {
  EXPECT_TRUE(preview.Shown()) << row;
  EXPECT_EQ(preview.Author(), "QUILLET! samples") << row;
  EXPECT_EQ(preview.SizeText(), "400 x 300") << row;
  // The whole main picture, with the strip of state images beyond MainWidth.
  EXPECT_EQ(preview.MainPicture().image.width, 434) << row;
  EXPECT_EQ(preview.MainPicture().image.height, 300) << row;
  EXPECT_EQ(preview.AboutPicture().image.width, 200) << row;
  EXPECT_FALSE(preview.MainPicture().bitmapInfo.empty()) << row;
  EXPECT_FALSE(preview.AboutPicture().bits.empty()) << row;
}

void ExpectEmpty(const SkinPreview& preview, const std::string& row) {
  EXPECT_FALSE(preview.Shown()) << row;
  EXPECT_EQ(preview.Author(), "") << row;
  EXPECT_EQ(preview.SizeText(), "") << row;
  EXPECT_FALSE(preview.MainPicture().Loaded()) << row;
  EXPECT_FALSE(preview.AboutPicture().Loaded()) << row;
  EXPECT_TRUE(preview.MainPicture().bitmapInfo.empty()) << row;
}

TEST(SkinPreview, ArchivesOfRealArchiversShowAuthorSizeAndBothPictures) {
  for (const char* name : {"zip-stored.qvs", "zip-deflated.qvs", "zip-descriptors.qvs", "zip-prefix-stub.qvs",
                           "zip-comment.qvs", "7z.qvs", "bsdtar.qvs", "python.qvs"}) {
    const std::string bytes = Fixture(name);
    if (bytes.empty()) continue;  // its archiver is not installed
    PreviewFixture f;
    f.files.files[kArchive] = bytes;
    SkinPreview preview(f.files);
    EXPECT_TRUE(preview.Build(kArchive)) << name;
    ExpectDaylightShown(preview, name);
    EXPECT_EQ(preview.Folder(), kPreviewFolder);
    EXPECT_TRUE(f.files.FileExists(kPreviewFolder + "daylight.qvd")) << name;
  }
}

TEST(SkinPreview, AnythingThatCannotBePreviewedInFullLeavesThePanelEmpty) {
  const std::string good = MakeArchive(SkinMembers(Description()));
  std::string altered = good;
  // XOR with a value other than 0 is certain to change the byte, while the archive's length and
  // directory stay as they were.
  altered[altered.size() / 2] ^= 0x55;  // inside the main picture's deflated data
  struct Row {
    const char* what;
    std::string archive;  // empty: no file at the path at all
    // The file is put in place but marked unreadable, unlike an empty archive text, which puts no
    // file there.
    bool unreadable = false;
  };
  // The picture in the last row is 64 * 1048576 + 1 = 67108865 bytes, all zeros, so the archive
  // that holds it stays small.
  const std::vector<Row> rows = {
      {"no file (a folder, or a name that went away)", ""},
      {"a file that cannot be opened", good, true},
      {"not an archive: a picture", Daylight("daylight.bmp")},
      {"not an archive: text", std::string("PK is how an archive starts, not this file\r\n")},
      {"an archive without entries", Fixture("python-empty.qvs")},
      {"a truncated archive", good.substr(0, good.size() / 2)},
      {"an archive whose data was altered", altered},
      {"an archive without a description",
       MakeArchive({{"daylight.bmp", Daylight("daylight.bmp")}, {"about.bmp", Daylight("about.bmp")}})},
      {"a description under another extension", MakeArchive({{"daylight.ini", Description()},
                                                             {"daylight.bmp", Daylight("daylight.bmp")},
                                                             {"about.bmp", Daylight("about.bmp")}})},
      {"an empty Manufacturer",
       MakeArchive(SkinMembers(Description("Manufacturer=QUILLET! samples", "Manufacturer=")))},
      {"a blank Manufacturer",
       MakeArchive(SkinMembers(Description("Manufacturer=QUILLET! samples", "Manufacturer=   ")))},
      {"no Manufacturer", MakeArchive(SkinMembers(Description("Manufacturer=QUILLET! samples")))},
      {"no MainBitmap", MakeArchive(SkinMembers(Description("MainBitmap=daylight.bmp")))},
      {"an empty AboutBitmap", MakeArchive(SkinMembers(Description("AboutBitmap=about.bmp", "AboutBitmap=")))},
      {"a main picture that is not in the archive",
       MakeArchive(SkinMembers(Description("MainBitmap=daylight.bmp", "MainBitmap=missing.bmp")))},
      {"an about picture that is not in the archive (the main one is dropped too)",
       MakeArchive(SkinMembers(Description("AboutBitmap=about.bmp", "AboutBitmap=missing.bmp")))},
      {"an about picture that is no BMP", MakeArchive({{"daylight.qvd", Description()},
                                                       {"daylight.bmp", Daylight("daylight.bmp")},
                                                       {"about.bmp", "BM but nothing else"}})},
      {"a picture named with a path part",
       MakeArchive(SkinMembers(Description("AboutBitmap=about.bmp", "AboutBitmap=..\\Skins\\about.bmp")))},
      // The extraction stops at the hostile name, after the description: no pictures.
      {"a member name with a folder part", Fixture("name-slash.qvs")},
      // More than the extraction ever writes: refused before inflating.
      {"an archive bomb",
       MakeArchive({{"daylight.qvd", Description()}, {"daylight.bmp", std::string((64u << 20) + 1, '\0'), true}})},
  };
  for (const Row& row : rows) {
    PreviewFixture f;
    // A picture outside the preview folder, at the path the system would make of the folder
    // joined with "..\Skins\about.bmp" (the memory port does not resolve "..").
    f.files.files[kPreviewFolder + "..\\Skins\\about.bmp"] = Daylight("about.bmp");
    f.files.files["C:\\Skins\\Good.qvs"] = good;
    if (!row.archive.empty()) f.files.files[kArchive] = row.archive;
    if (row.unreadable) f.files.unreadable.insert(kArchive);
    SkinPreview preview(f.files);
    // A full panel comes first: on a fresh object ExpectEmpty would hold even if a failed Build
    // cleared nothing.
    ASSERT_TRUE(preview.Build("C:\\Skins\\Good.qvs")) << row.what;  // the panel was full before
    EXPECT_FALSE(preview.Build(kArchive)) << row.what;
    ExpectEmpty(preview, row.what);
  }
}

TEST(SkinPreview, MissingSizeKeysShowAsZero) {
  PreviewFixture f;
  // Removing MainWidth costs only that number: the width reads as 0, the height keeps its 300 and
  // the preview is still built.
  f.files.files[kArchive] = MakeArchive(SkinMembers(Description("MainWidth=400")));
  SkinPreview preview(f.files);
  EXPECT_TRUE(preview.Build(kArchive));
  EXPECT_EQ(preview.SizeText(), "0 x 300");
}

TEST(SkinPreview, EachSelectionStartsFromAnEmptyPreviewFolder) {
  PreviewFixture f;
  // An archive whose description is the only .qvd once the previous preview is cleared.
  std::vector<Member> first = SkinMembers(Description());
  first.push_back({"extra.txt", "only in the first archive"});
  f.files.files["C:\\Skins\\First.qvs"] = MakeArchive(first);
  // Both pictures are good here, so a description left over from the first archive would be enough
  // to make this Build succeed.
  f.files.files["C:\\Skins\\NoDescription.qvs"] =
      MakeArchive({{"daylight.bmp", Daylight("daylight.bmp")}, {"about.bmp", Daylight("about.bmp")}});
  SkinPreview preview(f.files);
  ASSERT_TRUE(preview.Build("C:\\Skins\\First.qvs"));
  EXPECT_TRUE(f.files.FileExists(kPreviewFolder + "extra.txt"));
  // The first archive's description must not stand in for the missing one.
  EXPECT_FALSE(preview.Build("C:\\Skins\\NoDescription.qvs"));
  EXPECT_FALSE(f.files.FileExists(kPreviewFolder + "extra.txt"));
  EXPECT_FALSE(f.files.FileExists(kPreviewFolder + "daylight.qvd"));
}

TEST(SkinPreview, FilesAnEarlierRunLeftInThePreviewFolderAreNotPreviewed) {
  PreviewFixture f;
  // A complete set of leftovers, which would pass as a full preview if Build read the folder
  // without clearing it first.
  f.files.files[kPreviewFolder + "daylight.qvd"] = Description();
  f.files.files[kPreviewFolder + "daylight.bmp"] = Daylight("daylight.bmp");
  f.files.files[kPreviewFolder + "about.bmp"] = Daylight("about.bmp");
  f.files.files[kArchive] = MakeArchive({{"notes.txt", "no description here"}});
  SkinPreview preview(f.files);
  EXPECT_FALSE(preview.Build(kArchive));
  // Only the new member is left: even the first Build of an object clears the folder, and a failed
  // one can leave behind what it extracted.
  EXPECT_EQ(f.PreviewFiles(), std::vector<std::string>{"notes.txt"});
}

TEST(SkinPreview, ThePreviewFolderGoesWithTheDialogWhateverWasSelected) {
  for (const char* last : {"C:\\Skins\\Good.qvs", "C:\\Skins\\Broken.qvs", ""}) {
    PreviewFixture f;
    f.files.files["C:\\Skins\\Good.qvs"] = MakeArchive(SkinMembers(Description()));
    f.files.files["C:\\Skins\\Broken.qvs"] = "not an archive";
    f.files.files["C:\\TEMP\\other.txt"] = "another program's file";
    {
      // The inner scope ends the preview before the checks, because its destructor removes the
      // folder.
      SkinPreview preview(f.files);
      preview.Build("C:\\Skins\\Good.qvs");
      // The last Build may succeed, fail on a broken file or get an empty path; the folder's
      // removal must not depend on which.
      preview.Build(last);
    }
    EXPECT_TRUE(f.PreviewFiles().empty()) << last;
    EXPECT_EQ(f.files.folders.count(kPreviewFolder), 0u) << last;
    EXPECT_TRUE(f.files.FileExists("C:\\TEMP\\other.txt"));
    EXPECT_TRUE(f.files.FileExists("C:\\Skins\\Good.qvs")) << "the archives themselves stay";
  }
}

TEST(SkinPreview, ADialogClosedWithoutASelectionLeavesNoFolder) {
  PreviewFixture f;
  { SkinPreview preview(f.files); }
  // With no Build the destructor has no folder to remove; writes at 0 shows that nothing was
  // written along the way either.
  EXPECT_TRUE(f.files.folders.empty());
  EXPECT_EQ(f.files.writes, 0);
}

}  // namespace
}  // namespace qv
