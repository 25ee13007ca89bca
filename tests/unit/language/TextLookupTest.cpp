// The lookup on a language file's raw text, the table's reading of the file, its numbers and
// the control texts with their built-in fallback.
#include <gtest/gtest.h>

#include "language/ControlText.h"
#include "language/TextTable.h"
#include "tests/support/MemoryFileSystem.h"

namespace qv {
namespace {

using test::MemoryFileSystem;

struct LookupCase {
  const char* name;
  std::string text;
  int key;
  bool found;
  std::string value;
};

// The lookup is a plain search, not a parse by lines: the first place where the key's digits
// occur, then the next equals sign, then everything up to CR LF or the end, trimmed. For key 2001
// in "1000=Since 2001 = yes" the digits inside the value match first, so the result is "yes" and
// the real entry is never reached.
TEST(TextLookup, RawTextCases) {
  const LookupCase cases[] = {
      {"plain entry", "1001=Settings...\r\n", 1001, true, "Settings..."},
      {"blanks around the equals sign and the value", "1001   =   Settings  \t\r\n", 1001, true, "Settings"},
      {"every white space is trimmed", "1001=\t\v\f Text \f\v\t\r\n", 1001, true, "Text"},
      {"first occurrence wins: a five-digit key ending in the digits", "11001=Shadow\r\n1001=Real\r\n", 1001, true,
       "Shadow"},
      {"key digits inside an earlier value shadow the entry", "1000=Since 2001 = yes\r\n2001=OK\r\n", 2001, true,
       "yes"},
      {"the equals sign is searched from the key on", "2001 OK\r\n2002=Cancel\r\n", 2001, true, "Cancel"},
      {"no equals sign after the key", "1000=English\r\n1001 Settings\r\n", 1001, false, ""},
      {"missing key", "1000=English\r\n", 1001, false, ""},
      {"last value without a final CR LF runs to the end", "1000=English\r\n1001=Settings", 1001, true, "Settings"},
      {"an empty value is found", "1001=\r\n1002=Skin\r\n", 1001, true, ""},
      {"an equals sign at the very end gives an empty value", "1001=", 1001, true, ""},
      {"the value keeps further equals signs", "1001=a=b\r\n", 1001, true, "a=b"},
      {"LF-only line ends run on to the end", "1001=Settings\n1002=Skin\n", 1001, true, "Settings\n1002=Skin"},
      {"LF-only line ends run on to the next CR LF", "1001=Settings\n1002=Skin\r\n1003=About\r\n", 1001, true,
       "Settings\n1002=Skin"},
      {"a lone CR stays inside the value", "1001=A\rB\r\n", 1001, true, "A\rB"},
      {"heading and comments before the entries", "[English]\r\n; made by hand\r\n\r\n1001=Settings\r\n", 1001, true,
       "Settings"},
  };
  for (const LookupCase& c : cases) {
    // Set anew for each case, because a miss must leave the caller's string as it was.
    std::string out = "untouched";
    EXPECT_EQ(FindKeyInText(c.text, c.key, out), c.found) << c.name;
    EXPECT_EQ(out, c.found ? c.value : std::string("untouched")) << c.name;
  }
}

struct TableFixture {
  MemoryFileSystem files;
  TextTable table;
  // ASSERT_TRUE needs a function returning void and leaves only this function, not the calling
  // test. The flag is set last, since lookups fail while it is off.
  void Load(const std::string& content) {
    files.files["C:\\lang\\x.lng"] = content;
    ASSERT_TRUE(table.LoadLanguageFile(files, "C:\\lang\\x.lng"));
    table.LanguageInUse = true;
  }
};

TEST(TextTable, LooksKeysUpOnlyWhileALanguageIsInUse) {
  TableFixture f;
  f.Load("1001=Settings\r\n6300=1\r\n");
  std::string text = "untouched";
  int number = 7;
  // Switching the flag off does not drop the loaded text: the lookups below succeed again without
  // another load.
  f.table.LanguageInUse = false;
  EXPECT_FALSE(f.table.FindText(1001, text));
  EXPECT_FALSE(f.table.FindNumber(6300, number, 0, 0));
  EXPECT_EQ(ControlText(f.table, 1001, "built-in"), "built-in");
  EXPECT_EQ(text, "untouched");
  EXPECT_EQ(number, 7);

  f.table.LanguageInUse = true;
  EXPECT_TRUE(f.table.FindText(1001, text));
  EXPECT_EQ(text, "Settings");
  EXPECT_EQ(ControlText(f.table, 1001, "built-in"), "Settings");
  EXPECT_EQ(ControlText(f.table, 1002, "built-in"), "built-in");
  // Unlike ControlText, which falls back to the given text, this tells a missing key apart by an
  // empty optional.
  EXPECT_EQ(ControlTextChange(f.table, 1001), std::optional<std::string>("Settings"));
  EXPECT_EQ(ControlTextChange(f.table, 1002), std::nullopt);
}

TEST(TextTable, LoadFailureKeepsTheTextAndAZeroByteEndsIt) {
  TableFixture f;
  // The length counts 15 bytes for the first entry, 1 for the zero byte and 13 for the second, 29
  // in all; change it along with the text. The literal is split after \0 because the digits 1 and
  // 0 of "1002" would otherwise join the octal escape.
  f.Load(
      std::string("1001=Settings\r\n\0"
                  "1002=Hidden\r\n",
                  29));
  std::string text;
  EXPECT_FALSE(f.table.FindText(1002, text));
  EXPECT_EQ(f.table.RawText(), "1001=Settings\r\n");

  f.files.unreadable.insert("C:\\lang\\x.lng");
  EXPECT_FALSE(f.table.LoadLanguageFile(f.files, "C:\\lang\\x.lng"));
  EXPECT_FALSE(f.table.LoadLanguageFile(f.files, "C:\\lang\\missing.lng"));
  EXPECT_TRUE(f.table.FindText(1001, text));
  EXPECT_EQ(text, "Settings");
}

// A min and max of 0 mean no limits, as 204 and -1 pass unchanged. With 0 and 364 the number is
// clamped: 400 becomes 364 and -5 becomes 0.
struct NumberCase {
  const char* value;
  int min, max;
  int expected;
};

// A value without a leading number, even an empty one, still counts as found and gives 0; only a
// missing key returns false and leaves the number alone.
TEST(TextTable, NumbersByTheLeadingNumberRule) {
  const NumberCase cases[] = {
      {"", 0, 0, 0},      {"-1", 0, 0, -1},     {"  42 px", 0, 0, 42}, {"+7", 0, 0, 7},    {"abc", 0, 0, 0},
      {"204", 0, 0, 204}, {"400", 0, 364, 364}, {"-5", 0, 364, 0},     {"50", 0, 364, 50},
  };
  for (const NumberCase& c : cases) {
    TableFixture f;
    f.Load(std::string("6300=") + c.value + "\r\n");
    int value = 12345;
    EXPECT_TRUE(f.table.FindNumber(6300, value, c.min, c.max)) << c.value;
    EXPECT_EQ(value, c.expected) << c.value;
  }
  TableFixture f;
  f.Load("1000=English\r\n");
  int value = 12345;
  EXPECT_FALSE(f.table.FindNumber(6300, value, 0, 0));
  EXPECT_EQ(value, 12345);
}

}  // namespace
}  // namespace qv
