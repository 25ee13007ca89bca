// Reading a user's file: the encoding found from its bytes, the conversion to Windows-1251 with
// CR LF ends, and the way from a line of the text back to its bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/TestText.h"
#include "text/FileText.h"

namespace qv {
namespace {

using test::Encode;
using test::Saved;
using test::Show;
using test::U;

std::string ReadRepositoryFile(const std::string& path) {
  std::ifstream in(std::string(QV_TEST_DATA) + "/../../" + path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DetectEncoding, SampleFilesStayWindows1251) {
  for (const char* path :
       {"examples/dates.txt", "examples/events.txt", "examples/aphorisms.txt", "languages/english.lng"}) {
    const std::string bytes = ReadRepositoryFile(path);
    ASSERT_FALSE(bytes.empty()) << path;
    EXPECT_EQ(DetectEncoding(bytes), FileEncoding::Cp1251) << path;
  }
}

// Windows-1251 text whose bytes come close to UTF-8: a letter followed by a byte of 0x80..0xBF
// (ё, «, », №, ...), leads of forms UTF-8 forbids, a lead at the very end.
TEST(DetectEncoding, TrickyWindows1251LinesStayWindows1251) {
  const char* rows[] = {
      "Сёмин",         // С ё: a well-formed pair, then м и: not
      "«Ромашка»",     // а » and the next byte
      "А»",            // C0 BB: an overlong form
      "ВСЁ",           // a lead followed by a lead
      "Ёлка",          // a continuation byte with no lead
      "№ 5 … — тире",  // lone bytes of 0x80..0xBF
      "аЂЂ",           // E0 80 80: an overlong three-byte form
      "н\u00a0Ђ",      // ED A0 80: a surrogate
      "фђЂЂ",          // F4 90 80 80: past U+10FFFF
      "хЂЂЂ",          // F5: no lead at all
      "13Пт Осторожно",
      "Вс5.03 Переход на летнее время",
      "25.12 Я",  // a lead with nothing after it
  };
  for (const char* row : rows) {
    const std::string line = "25.12 x " + U(row) + "\r\n";
    EXPECT_EQ(DetectEncoding(line), FileEncoding::Cp1251) << row;
    EXPECT_EQ(FileText(line), line) << row;
  }
}

TEST(DetectEncoding, ByteOrderMarksAndUtf8) {
  EXPECT_EQ(DetectEncoding(Encode("25.12 Рождество\n", Saved::Utf8)), FileEncoding::Utf8);
  EXPECT_EQ(DetectEncoding(Encode("25.12 x\n", Saved::Utf8Bom)), FileEncoding::Utf8);  // ASCII after a BOM
  EXPECT_EQ(DetectEncoding(Encode("25.12 x\n", Saved::Utf16Le)), FileEncoding::Utf16Le);
  EXPECT_EQ(DetectEncoding(Encode("25.12 x\n", Saved::Utf16Be)), FileEncoding::Utf16Be);
  EXPECT_EQ(DetectEncoding("25.12 x\r\n"), FileEncoding::Cp1251);  // plain ASCII reads the same either way
  // Only the text before the first zero byte counts.
  EXPECT_EQ(DetectEncoding(std::string("1.1 a\0", 6) + "\xD0\xB0"), FileEncoding::Cp1251);
}

TEST(FileText, EveryEncodingGivesTheSameProgramText) {
  const std::string utf8 = "Ёлка — «ёж» №1 €5\nПасха+49 Троица\n";
  const std::string expected = U("Ёлка — «ёж» №1 €5\r\nПасха+49 Троица\r\n");
  for (Saved saved : test::kEverySaved) {
    for (const char* end : test::kEveryLineEnd) {
      EXPECT_EQ(Show(FileText(Encode(utf8, saved, end))), Show(expected)) << test::Name(saved) << " " << end[0] + 0;
    }
  }
}

TEST(FileText, WhatTheCodePageCannotShowBecomesAQuestionMark) {
  struct Row {
    const char* name;
    std::string bytes;
    const char* expected;
  } rows[] = {
      {"outside the code page, one mark each", Encode("日本 😀 ok", Saved::Utf8), "?? ? ok"},
      {"the same in UTF-16 (a surrogate pair)", Encode("日 😀 ok", Saved::Utf16Le), "? ? ok"},
      {"stray bytes after a UTF-8 mark",
       "\xEF\xBB\xBF"
       "a\xFF"
       "b\xC3",
       "a?b?"},
      {"a lone surrogate",
       std::string("\xFF\xFE"
                   "a\0\x00\xD8"
                   "b\0",
                   8),
       "a?b"},
      {"half a unit at the end",
       std::string("\xFF\xFE"
                   "a\0b",
                   5),
       "a?"},
  };
  for (const Row& r : rows) EXPECT_EQ(FileText(r.bytes), r.expected) << r.name;
}

TEST(FileText, LineEndsAsWritten) {
  const std::pair<const char*, const char*> rows[] = {
      {"a\nb", "a\r\nb"},         {"a\rb", "a\r\nb"},       {"a\r\nb", "a\r\nb"},
      {"a\r\r\nb", "a\r\n\r\nb"}, {"a\n\rb", "a\r\n\r\nb"}, {"a\n\nb\r", "a\r\n\r\nb\r\n"},
  };
  for (auto [bytes, text] : rows) {
    EXPECT_EQ(FileText(bytes), text) << bytes;
    EXPECT_EQ(FileText("\xEF\xBB\xBF" + std::string(bytes)), text) << bytes;
  }
}

TEST(FileText, TextEndsAtTheFirstZeroCharacter) {
  EXPECT_EQ(FileText(std::string("a\nb\0c\n", 6)), "a\r\nb");
  EXPECT_EQ(FileText(std::string("\xEF\xBB\xBF"
                                 "a\0c",
                                 6)),
            "a");
  EXPECT_EQ(FileText(std::string("\xFF\xFE"
                                 "a\0\0\0c\0",
                                 8)),
            "a");
  EXPECT_EQ(FileText(std::string("\xFE\xFF"
                                 "\0a\0\0\0c",
                                 8)),
            "a");
  EXPECT_EQ(FileText("\xEF\xBB\xBF"), "");
}

// The classic format is the common case and can be large: it is neither copied nor mapped.
TEST(FileText, ClassicFileKeepsItsBuffer) {
  std::string bytes = U("10.11 Иван\r\n11.11 Пётр\r\n");
  bytes.reserve(1000);
  const char* buffer = bytes.data();
  FileTextLayout layout;
  const std::string text = FileText(std::move(bytes), layout);
  EXPECT_EQ(text.data(), buffer);
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_EQ(SourceOffset(layout, 12), 12);
  EXPECT_EQ(TextOffset(layout, 12), 12);
}

TEST(FileText, LayoutLeadsBackToEachLinesBytes) {
  // BOM (3 bytes), "аб" (4) LF, "в" (2) CR LF, "г" (2) CR, an empty line CR, "д" (2)
  FileTextLayout layout;
  const std::string text = FileText(
      "\xEF\xBB\xBF"
      "\xD0\xB0\xD0\xB1\n\xD0\xB2\r\n\xD0\xB3\r\r\xD0\xB4",
      layout);
  EXPECT_EQ(Show(text), "аб\r\nв\r\nг\r\n\r\nд");
  EXPECT_EQ(layout.encoding, FileEncoding::Utf8);
  const std::pair<int, int> starts[] = {{0, 3}, {4, 8}, {7, 12}, {10, 15}, {12, 16}};
  ASSERT_EQ(layout.lines.size(), std::size(starts));
  for (auto [textAt, sourceAt] : starts) {
    EXPECT_EQ(SourceOffset(layout, textAt), sourceAt) << textAt;
    EXPECT_EQ(TextOffset(layout, sourceAt), textAt) << sourceAt;
  }
  EXPECT_EQ(SourceOffset(layout, 1), -1);  // inside a line
  EXPECT_EQ(TextOffset(layout, 0), -1);    // the BOM is no line
  EXPECT_EQ(TextOffset(layout, 99), -1);
}

}  // namespace
}  // namespace qv
