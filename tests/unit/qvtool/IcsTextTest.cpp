// The iCalendar export's link targets as URIs: targets with a scheme, Windows paths as file
// URIs, what a URI may not hold percent-encoded, and the targets that are no URI at all.
#include <gtest/gtest.h>

#include "tools/qvtool/IcsText.h"

namespace qv::tool {
namespace {

TEST(LinkUri, SchemesStandPathsBecomeFileUrisTheRestIsEncoded) {
  const struct {
    const char* target;  // UTF-8
    const char* uri;
  } rows[] = {
      {"https://example.org/a?b=1,2;c#top", "https://example.org/a?b=1,2;c#top"},
      {"mailto:ivan@example.org", "mailto:ivan@example.org"},
      {"https://example.org/a b", "https://example.org/a%20b"},
      {"https://ru.example.org/Москва", "https://ru.example.org/%D0%9C%D0%BE%D1%81%D0%BA%D0%B2%D0%B0"},
      {"https://example.org/%41%zz", "https://example.org/%41%25zz"},
      {"https://example.org/\"<a>\"\\|^`{}", "https://example.org/%22%3Ca%3E%22%5C%7C%5E%60%7B%7D"},
      {"C:\\Мои документы\\план.doc",
       "file:///C:/%D0%9C%D0%BE%D0%B8%20%D0%B4%D0%BE%D0%BA%D1%83%D0%BC%D0%B5%D0%BD%D1%82%D1%8B/"
       "%D0%BF%D0%BB%D0%B0%D0%BD.doc"},
      {"d:/notes/a#1?.txt", "file:///d:/notes/a%231%3F.txt"},
      {"C:\\100%25 sure.txt", "file:///C:/100%2525%20sure.txt"},
      {"\\\\server\\share\\a b.txt", "file://server/share/a%20b.txt"},
      {"notes\\a.txt", ""},
      {"C:a.txt", ""},
      {"\\a.txt", ""},
      {"просто слово", ""},
      {"", ""},
  };
  for (const auto& row : rows) EXPECT_EQ(LinkUri(row.target), row.uri) << row.target;
}

}  // namespace
}  // namespace qv::tool
