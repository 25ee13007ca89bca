// Windows-1251 helpers: case folding of our own and the UTF-8 round trip.
#include <gtest/gtest.h>

#include "tests/support/TestText.h"
#include "text/Cp1251.h"
#include "text/LeadingNumber.h"

namespace qv {
namespace {

using test::U;

TEST(Cp1251, FoldsLatinAndCyrillicCase) {
  EXPECT_TRUE(Cp1251EqualNoCase(U("пн"), U("Пн")));
  EXPECT_TRUE(Cp1251EqualNoCase(U("ЁЛКА"), U("ёлка")));
  EXPECT_TRUE(Cp1251EqualNoCase("Easter", "EASTER"));
  EXPECT_FALSE(Cp1251EqualNoCase(U("Пн"), U("Пт")));
  EXPECT_EQ(Cp1251Upper(U("я")[0]), U("Я")[0]);
  EXPECT_EQ(Cp1251Upper(U("ї")[0]), U("Ї")[0]);
}

TEST(Cp1251, RoundTripsThroughUtf8) {
  std::string text = U("Через 5 дней (15.11) Ольга — «ёж» №1");
  EXPECT_EQ(text.size(), 36u);
  EXPECT_EQ(Cp1251ToUtf8(text), "Через 5 дней (15.11) Ольга — «ёж» №1");
  EXPECT_EQ(Utf8ToCp1251("日本"), "??");
  // Every byte of the code page comes back as itself; 0x98 is no character of it.
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(byte)), b == 0x98 ? "?" : byte) << b;
  }
}

TEST(LeadingNumber, FollowsTheLeadingNumberRule) {
  struct Row {
    const char* text;
    int value;
  } rows[] = {{"49", 49}, {"+49 x", 49}, {"-2", -2}, {"  7 days", 7}, {"", 0}, {"abc", 0}, {"12abc", 12}, {"- 3", 0}};
  for (const Row& r : rows) EXPECT_EQ(LeadingNumber(r.text), r.value) << '"' << r.text << '"';
}

}  // namespace
}  // namespace qv
