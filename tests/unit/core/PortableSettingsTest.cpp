// The settings store of a portable copy: the settings file's text form, the store over it, and
// what a portable copy starts with.
#include <gtest/gtest.h>

#include "engine/IniRegistry.h"
#include "engine/IniSettingsFile.h"
#include "engine/PortableCopy.h"
#include "engine/ReminderCore.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/TestText.h"

namespace qv {
namespace {

using test::MemoryFileSystem;
using test::MemoryRegistry;
using test::U;

const std::string kKey = "SOFTWARE\\Vornell\\Q!v\\3.x";
// Kept in the encoding of the source file, like the other Cyrillic literals; U() turns it into
// program text wherever it is passed on or compared.
const std::string kProgram = "D:\\Портативная Q\\quilvesp.exe";
constexpr RegistryRoot kHKCU = RegistryRoot::CurrentUser;

// Builds data by explicit count, since a string made from a plain literal would end at the first
// zero byte.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// An unprefixed value is trimmed at both ends, while "str:" keeps the rest exactly, trailing blank
// included. The name ends at the first "=", so "Skin=a=b" holds "a=b". "hex:" lists bytes in
// stored order, but "dword:" is a number stored low byte first: 0000012c becomes 2c 01 00 00. The
// number in "hex(1)" selects the kind, here a string.
TEST(IniSettingsFile, EachFormReadsAsItsKind) {
  const struct {
    const char* line;
    ValueKind kind;
    std::string data;
  } rows[] = {
      {"Skin=C:\\skins\\a.qvs", ValueKind::String, "C:\\skins\\a.qvs"},
      {"  Skin =  C:\\a b.qvs  ", ValueKind::String, "C:\\a b.qvs"},
      {"Skin=", ValueKind::String, ""},
      {"Skin=str:hex:not bytes ", ValueKind::String, "hex:not bytes "},
      {"Skin=a=b", ValueKind::String, "a=b"},
      {"Speed=hex:14,00,00,00", ValueKind::Binary, Bytes({0x14, 0, 0, 0})},
      {"Speed=hex: 1A , ff", ValueKind::Binary, Bytes({0x1a, 0xff})},
      {"Speed=hex:", ValueKind::Binary, ""},
      {"Speed=dword:0000012c", ValueKind::Dword, Bytes({0x2c, 0x01, 0, 0})},
      {"Speed=dword:7", ValueKind::Dword, Bytes({7, 0, 0, 0})},
      {"Skin=hex(1):61,0d,0a", ValueKind::String, "a\r\n"},
      {"Skin=hex(7):00", ValueKind::Other, std::string(1, '\0')},
  };
  for (const auto& row : rows) {
    // The section line goes in with each row, so the single value expected also proves that the
    // header isn't taken for one.
    IniSettings read = ParseIniSettings(std::string("[Settings]\r\n") + row.line + "\r\n");
    ASSERT_EQ(read.values.size(), 1u) << row.line;
    EXPECT_EQ(read.values[0].value.kind, row.kind) << row.line;
    EXPECT_EQ(read.values[0].value.data, row.data) << row.line;
  }
}

TEST(IniSettingsFile, WrongLinesAreSkippedAndTheFirstOfANameCounts) {
  // A byte needs two hex digits, so "hex:1" is dropped although "dword:7" is a valid number. A
  // double word takes one to eight digits; nine are refused.
  const char* skipped[] = {"; a comment",  "# a comment",           "[Section]",       "no equals sign",
                           "=no name",     "Speed=hex:1",           "Speed=hex:1,,2",  "Speed=hex:zz",
                           "Speed=dword:", "Speed=dword:123456789", "Speed=dword:xyz", "Skin=hex(1",
                           "Skin=hex(1):0"};
  for (const char* line : skipped) {
    EXPECT_TRUE(ParseIniSettings(std::string(line) + "\r\n").values.empty()) << line;
  }
  // "speed" repeats "Speed" in another letter case, so its 02 is dropped and 01 stays. Bare LF
  // line ends and a last line without one are accepted too.
  IniSettings read = ParseIniSettings("Speed=hex:01\nspeed=hex:02\nSkin=a");
  ASSERT_EQ(read.values.size(), 2u);
  EXPECT_EQ(read.values[0].value.data, "\x01");
  // The result points into the vector passed in, hence the comparison by address; it lasts only as
  // long as that vector is left unchanged.
  EXPECT_EQ(FindIniValue(read.values, "SPEED"), &read.values[0]);
  EXPECT_EQ(read.values[1].value.data, "a");
}

TEST(IniSettingsFile, EveryKindAndTextWritesBackAsItWasStored) {
  IniSettings settings;
  settings.preamble = {"; portable", "[Settings]"};
  // Several of these would change if written plainly: the blanks of " padded " would be trimmed,
  // "dword:1" would read back as a number, and the line break in "a\r\nb" would cut the entry in
  // two.
  const std::vector<IniValue> values = {
      {"Languages", {ValueKind::String, U("D:\\Портативная Q\\languages")}},
      {"Blank", {ValueKind::String, " padded "}},
      {"Prefixed", {ValueKind::String, "dword:1"}},
      {"Lines", {ValueKind::String, "a\r\nb"}},
      {"Empty", {ValueKind::String, ""}},
      {"Speed", {ValueKind::Binary, Bytes({1, 0, 0, 0})}},
      {"Bytes", {ValueKind::Binary, ""}},
      {"Word", {ValueKind::Dword, Bytes({0x2c, 0x01, 0, 0x80})}},
      {"ShortWord", {ValueKind::Dword, Bytes({1, 2})}},
      {"Other", {ValueKind::Other, Bytes({0, 255})}},
  };
  settings.values = values;
  const std::string text = FormatIniSettings(settings);
  // rfind with position 0 can match only at the very start, so this checks that the text begins
  // with the preamble and the first value.
  EXPECT_EQ(text.rfind("; portable\r\n[Settings]\r\n" + U("Languages=D:\\Портативная Q\\languages\r\n"), 0), 0u);
  EXPECT_NE(text.find("\r\nSpeed=hex:01,00,00,00\r\n"), std::string::npos) << text;
  // The bytes 2c 01 00 80 are stored low byte first, so the number is written as 8000012c.
  EXPECT_NE(text.find("\r\nWord=dword:8000012c\r\n"), std::string::npos) << text;
  IniSettings back = ParseIniSettings(text);
  EXPECT_EQ(back.preamble, settings.preamble);
  // Has to be an assertion that stops the test, because the loop indexes both lists by the same
  // counter.
  ASSERT_EQ(back.values.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(back.values[i].name, values[i].name);
    EXPECT_EQ(back.values[i].value.data, values[i].value.data) << values[i].name;
    // A double word of another size keeps its bytes, as bytes of another kind.
    EXPECT_EQ(back.values[i].value.kind, values[i].name == "ShortWord" ? ValueKind::Other : values[i].value.kind);
  }
}

TEST(IniSettingsFile, AUtf8FileIsReadAsProgramTextAndWrittenBackInUtf8) {
  // UTF-8 must be recognised with the byte order mark and without it, and the mark written back
  // only where it was read. The LF line ends of the input come out as CR LF.
  for (const bool bom : {false, true}) {
    const std::string utf8 = std::string(bom ? "\xEF\xBB\xBF" : "") + "; переносная\nSkin=D:\\Шкуры\\a.qvs\n";
    IniSettings read = ParseIniSettings(utf8);
    EXPECT_EQ(read.encoding, FileEncoding::Utf8);
    ASSERT_EQ(read.values.size(), 1u);
    EXPECT_EQ(read.values[0].value.data, U("D:\\Шкуры\\a.qvs"));
    EXPECT_EQ(FormatIniSettings(read),
              std::string(bom ? "\xEF\xBB\xBF" : "") + "; переносная\r\nSkin=D:\\Шкуры\\a.qvs\r\n");
  }
  // Without a mark the bytes themselves decide: in CP1251 the folder name starts with D8 EA, and
  // EA can't follow the lead byte D8 in UTF-8.
  IniSettings cp1251 = ParseIniSettings(U("Skin=D:\\Шкуры\\a.qvs\r\n"));
  EXPECT_EQ(cp1251.encoding, FileEncoding::Cp1251);
  EXPECT_EQ(FormatIniSettings(cp1251), U("Skin=D:\\Шкуры\\a.qvs\r\n"));
}

// A portable copy in memory. The core uses the store through a plain pointer, and the store is
// given the file system and the registry, so the order of declaration matters: the core is
// destroyed first and what it relies on later.
struct PortableFixture {
  MemoryRegistry system;
  MemoryFileSystem files;
  BuiltinStringSource strings;
  const std::string ini = "D:\\Портативная Q\\quilvesp.ini";
  std::unique_ptr<IniRegistry> store;
  std::unique_ptr<ReminderCore> core;

  // The settings file exists but holds no values, only two preamble lines, which is the state
  // before a first start.
  PortableFixture() { files.files[U(ini)] = "; QUILLET! vespera\r\n[Settings]\r\n"; }
  // Calling it again stands for a restart: store and core are new, and only the contents of the
  // files and the registry carry over.
  void Start() {
    const std::string program = U(kProgram);
    // A failed assertion leaves only this method, not the test that called it, so after a failure
    // on the first start the core is still null.
    ASSERT_EQ(PortableSettingsPath(files, program), U(ini));
    // The first-start values are worked out here from the files present, so a test must add its
    // samples before it calls Start. Requests for kKey are answered from the settings file; other
    // keys go to the system registry.
    store =
        std::make_unique<IniRegistry>(files, U(ini), kKey, system, PortableFirstStartValues(files, strings, program));
    // No clock is supplied; the tests pass the date to SaveSettings themselves.
    core = std::make_unique<ReminderCore>(CorePorts{store.get(), &files, &strings, nullptr, program});
  }
  std::string& Ini() { return files.files[U(ini)]; }
};

TEST(PortableCopy, NoSettingsFileBesideTheProgramIsNoPortableCopy) {
  MemoryFileSystem files;
  files.files["D:\\Q\\quilvesp.exe"] = "MZ";
  // A settings file in a subfolder doesn't count, and a program name without a folder gives no
  // path to look in. Once the file lies beside the program, its presence is enough, even with no
  // content.
  files.files["D:\\Q\\examples\\quilvesp.ini"] = "";
  EXPECT_EQ(PortableSettingsPath(files, "D:\\Q\\quilvesp.exe"), "");
  EXPECT_EQ(PortableSettingsPath(files, "quilvesp.exe"), "");
  files.files["D:\\Q\\quilvesp.ini"] = "";
  EXPECT_EQ(PortableSettingsPath(files, "D:\\Q\\quilvesp.exe"), "D:\\Q\\quilvesp.ini");
}

TEST(PortableCopy, FirstStartNamesTheSamplesAndLanguagesBesideItAndSavesIntoTheFileOnly) {
  PortableFixture f;
  for (const char* name : {"dates.txt", "events.txt", "aphorisms.txt"}) {
    f.files.files[U("D:\\Портативная Q\\examples\\") + name] = "25.12 Christmas\r\n";
  }
  f.files.files[U("D:\\Портативная Q\\languages\\english.lng")] = "1000=English\r\n";
  f.Start();
  ASSERT_TRUE(f.core->LoadSettings());
  ASSERT_EQ(f.core->Files.DatesFiles.size(), 1u);
  EXPECT_EQ(f.core->Files.DatesFiles[0].path, U("D:\\Портативная Q\\examples\\dates.txt"));
  ASSERT_EQ(f.core->Files.EventsFiles.size(), 1u);
  EXPECT_EQ(f.core->Files.EventsFiles[0].path, U("D:\\Портативная Q\\examples\\events.txt"));
  EXPECT_EQ(f.core->Files.AphorismFiles, std::vector<std::string>{U("D:\\Портативная Q\\examples\\aphorisms.txt")});
  EXPECT_EQ(f.core->Settings.Languages, U("D:\\Портативная Q\\languages"));
  EXPECT_EQ(f.core->Settings.LangFile, "");
  EXPECT_EQ(f.core->Settings.InformBefore, 20);
  EXPECT_EQ(f.Ini(), "; QUILLET! vespera\r\n[Settings]\r\n") << "reading writes nothing";

  f.core->Settings.InformBefore = 33;
  f.core->SaveSettings(10, 11, 2001);
  EXPECT_EQ(f.system.Find(kHKCU, kKey), nullptr) << "the registry holds no settings key";
  IniSettings saved = ParseIniSettings(f.Ini());
  EXPECT_EQ(saved.preamble, (std::vector<std::string>{"; QUILLET! vespera", "[Settings]"}));
  EXPECT_EQ(FindIniValue(saved.values, "Location")->value.data, U(kProgram));
  // The number is saved as four raw bytes, low byte first, and not as a double word: 33 becomes
  // 21,00,00,00 in hex.
  EXPECT_EQ(FindIniValue(saved.values, "InformBefore")->value.kind, ValueKind::Binary);
  EXPECT_EQ(FindIniValue(saved.values, "InformBefore")->value.data, Bytes({33, 0, 0, 0}));
  EXPECT_EQ(FindIniValue(saved.values, "Skin")->value.kind, ValueKind::String);
  EXPECT_EQ(FindIniValue(saved.values, "DatesFile001")->value.data, U("D:\\Портативная Q\\examples\\dates.txt"));

  // The next start reads what was saved; a file taken out of the list stays out.
  f.core->Files.DatesFiles.clear();
  // The sample dates.txt is still on disk at the restart, so the first-start values would name it
  // again if they were applied over a store that has already been saved.
  f.core->SaveSettings(11, 11, 2001);
  f.Start();
  ASSERT_TRUE(f.core->LoadSettings());
  EXPECT_EQ(f.core->Settings.InformBefore, 33);
  EXPECT_TRUE(f.core->Files.DatesFiles.empty());
  EXPECT_EQ(f.core->Files.EventsFiles.size(), 1u);
  // Counted after the load, so that only a write made by the save below could change it.
  const int writes = f.files.writes;
  f.core->SaveSettings(11, 11, 2001);
  EXPECT_EQ(f.files.writes, writes) << "an unchanged store is not written again";
}

TEST(PortableCopy, FirstStartWithoutSamplesNamesNoFiles) {
  PortableFixture f;
  f.Start();
  ASSERT_TRUE(f.core->LoadSettings());
  EXPECT_TRUE(f.core->Files.DatesFiles.empty());
  EXPECT_TRUE(f.core->Files.AphorismFiles.empty());
  EXPECT_EQ(f.core->Settings.Languages, "");
}

TEST(PortableCopy, OtherKeysStayWithTheRegistryAndAnUnreadableFileIsNoKey) {
  PortableFixture f;
  f.Start();
  // Creating a key outside kKey must reach the system registry, which is read directly on the next
  // line to prove it.
  EXPECT_TRUE(f.store->Create(RegistryRoot::ClassesRoot, ".QVS")->Set("", StoredValue{ValueKind::String, "qvsfile"}));
  EXPECT_EQ(f.system.Raw(RegistryRoot::ClassesRoot, ".QVS", ""), "qvsfile");
  EXPECT_NE(f.store->Open(kHKCU, "software\\vornell\\q!v\\3.X"), nullptr) << "key names ignore letter case";
  // The key has to match as a whole: a subkey isn't served from the settings file merely because
  // its path begins with kKey.
  EXPECT_EQ(f.store->Open(kHKCU, kKey + "\\sub"), nullptr);
  // The file becomes unreadable after the store was built and had opened the key once. Open must
  // still notice and give no key, which in turn makes LoadSettings report failure.
  f.files.unreadable.insert(U(f.ini));
  EXPECT_EQ(f.store->Open(kHKCU, kKey), nullptr);
  EXPECT_FALSE(f.core->LoadSettings());
}

TEST(PortableCopy, TextsComeBackWithTheRegistrysTerminatingZeroAndWithinTheBuffer) {
  PortableFixture f;
  // Set before Start, and without a section line, which isn't required for a value to be read.
  f.Ini() = "Skin=abc\r\n";
  f.Start();
  auto key = f.store->Open(kHKCU, kKey);
  StoredValue value;
  // The limit counts the terminating zero: "abc" needs 3 + 1 = 4 bytes, so a limit of 4 succeeds
  // and 3 is refused rather than cut short.
  ASSERT_TRUE(key->Query("Skin", 4, value));
  // The explicit length keeps the zero in the expected string; without it the literal would end
  // after "abc".
  EXPECT_EQ(value.data, std::string("abc\0", 4));
  EXPECT_FALSE(key->Query("Skin", 3, value));
  EXPECT_FALSE(key->Query("Missing", 100, value));
}

}  // namespace
}  // namespace qv
