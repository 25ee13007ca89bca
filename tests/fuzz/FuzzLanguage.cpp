// Fuzz harness: a language file of any bytes — the encoding's detection and the conversion at
// load, every lookup, the start-up replacements of words, names and rules, and a composition
// with the words and rules it gave.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ApplyLanguage.h"
#include "engine/CalendarDate.h"
#include "engine/Compose.h"
#include "language/TextTable.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::test::MemoryFileSystem files;
  files.files["C:\\lang\\x.lng"] = std::string(reinterpret_cast<const char*>(data), size);
  qv::TextTable table;
  if (!table.LoadLanguageFile(files, "C:\\lang\\x.lng")) __builtin_trap();
  table.LanguageInUse = true;
  // Whatever the file's encoding and line ends, the table holds CR LF lines without a zero.
  const std::string& text = table.RawText();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\0') __builtin_trap();
    if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) __builtin_trap();
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) __builtin_trap();
  }

  qv::EngineWords words = qv::BuildEngineWords(qv::BuiltinStringSource());
  int dateOrder = 0, characterSet = 204;
  std::vector<qv::MenuTextChange> menu;
  qv::ApplyLanguage(table, qv::LanguageTargets{words, dateOrder, characterSet, menu});

  files.files["C:\\d.txt"] =
      "9.11 a\r\n10.11.1970 b\r\n11.11 c\r\n12.11 <link=x>d</link>\r\n1.12.1999 e\r\n"
      "\xcf\xed 1\r\n\xcf\xe0\xf1\xf5\xe0+49 f\r\nEaster-2 g\r\n15 h\r\n";
  std::vector<qv::TodayEntry> today;
  qv::ComposeContext context(words, files, qv::CalendarDate::FromYmd(2001, 11, 10), today);
  context.dateOrder = dateOrder;
  context.languageInUse = true;
  std::string titleWord;
  if (table.FindText(5007, titleWord)) context.titleWord = titleWord;
  std::vector<qv::DateFileEntry> list(1);
  list[0].path = "C:\\d.txt";
  qv::MessagePane pane;
  std::string title;
  qv::ComposeList(context, list, pane, title, 30);
  int n = 0;
  table.FindNumber(static_cast<int>(size % 10000), n, 0, 0);
  return 0;
}
