// The table of qvtool's commands and options, the reading of a command line against it and the
// usage texts made from it.
#include "tools/qvtool/Options.h"

#include <algorithm>

namespace qv::tool {

// Both tables are built on first use and not changed afterwards, so pointers to their rows stay
// valid for the rest of the run. ReadArguments relies on this: it stores a row pointer with each
// value, and Has and Value search those pairs later. The commands bits of a row do double duty,
// letting ReadArguments accept the option and placing it in the usage texts, in the order of the
// rows.
const std::vector<OptionSpec>& Options() {
  static const std::vector<OptionSpec> kOptions = {
      {"--date", "YYYY-MM-DD", kList | kImport, "the day to list, or to import on (default today)"},
      {"--period", "N", kList, "days ahead to announce, 0 to 364 (default 20; a file's own period holds)"},
      {"--short", nullptr, kList, "the short line form: the distance as a number"},
      {"--show-day", nullptr, kList, "the weekday in lines two or more days ahead"},
      {"--from", "YYYY-MM-DD", kIcs, "the first day of the export (default today)"},
      {"--days", "N", kIcs, "the number of days exported, 1 to 36500 (default 730)"},
      {"--thousand", nullptr, kList | kIcs, "announce the thousand-day anniversaries"},
      {"--no-yesterday", nullptr, kList, "leave out yesterday's lines"},
      {"--lang", "FILE", kList | kIcs, "the words and texts of a language file"},
      {"--title", nullptr, kList, "the pane's title first"},
      {"--to", "FILE", kImport, "add the lines to this dates file (and the dated ones, without --events-to)"},
      {"--events-to", "FILE", kImport, "add the single, dated lines to this events file"},
      {"--keep-years", nullptr, kImport, "yearly events keep the year they began in, and show its count"},
      {"--expand", "DAYS", kImport, "a rule no entry says: one dated line a day it falls on, 1 to 36500 days ahead"},
      {"--refuse", nullptr, kImport, "a rule no entry says is refused (the default)"},
      {"--dry-run", nullptr, kImport, "print what would be added, and write nothing"},
      {"--records", nullptr, kQuery, "the link blocks as records (codes 5 and 6)"},
      {"--utf8", nullptr, kEveryCommand, "write UTF-8, wherever the text goes"},
      {"--cp1251", nullptr, kEveryCommand, "write the Windows-1251 bytes, wherever the text goes"},
      {"--help", nullptr, kEveryCommand, "the usage (also -h)"},
  };
  return kOptions;
}

// kHelp has no row, as help is not run like the others. A summary may hold line breaks;
// CommandUsage indents each of its lines.
const std::vector<CommandSpec>& CommandSpecs() {
  static const std::vector<CommandSpec> kCommands = {
      {"list", kList, "FILE...", "the lines of one pane for a day (default today), as the program shows them"},
      {"ics", kIcs, "FILE...",
       "every entry of the files as iCalendar events on stdout, from a day (default today) over N\n"
       "days, for phones and web calendars"},
      {"import", kImport, "SOURCE...",
       "the entry lines of phone contacts (.vcf) and calendars (.ics), printed, or added to the\n"
       "files as the program adds them; a summary and each refusal on stderr"},
      {"skin", kSkin, "FILE.qvs", "checks a skin archive as the program reads it; exit 0 when the program uses it"},
      {"query", kQuery, "CODE",
       "asks a running copy (Windows build): 0 presence, 1 close, 2 and 3 the dates and events\n"
       "panes, 4 refresh, 5 and 6 their links"},
      {"settings", kSettings, "[FOLDER]",
       "the stored settings, one value a line: the registry's (Windows build), or those of the\n"
       "portable copy in FOLDER (its quilvesp.ini)"},
  };
  return kCommands;
}

// The match is exact, case included; nullptr means no such command, which is also the answer for
// an empty name.
const CommandSpec* FindCommandSpec(std::string_view name) {
  for (const CommandSpec& c : CommandSpecs()) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

// Works for switches too: they are stored with an empty value, whose address is still not nullptr.
bool Arguments::Has(std::string_view name) const { return Value(name) != nullptr; }

// The search runs backwards so that a repeated option overrides the earlier one. The result points
// into options and holds only while this object lives and options is not changed.
const std::string* Arguments::Value(std::string_view name) const {
  for (auto it = options.rbegin(); it != options.rend(); ++it) {
    if (name == it->first->name) return &it->second;
  }
  return nullptr;
}

namespace {

const OptionSpec* FindOption(std::string_view name) {
  // The row found is that of "--help", so Has("--help") is true for "-h" as well.
  if (name == "-h") name = "--help";
  for (const OptionSpec& o : Options()) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

// The fallback serves kHelp, the one bit passed by main that has no row.
const char* CommandName(CommandBit bit) {
  for (const CommandSpec& c : CommandSpecs()) {
    if (c.bit == bit) return c.name;
  }
  return "help";
}

}  // namespace

Arguments ReadArguments(CommandBit command, const std::vector<std::string>& arguments) {
  Arguments out;
  // Keeps the first message only; later mistakes may just follow from it.
  auto fail = [&out](std::string message) {
    if (out.error.empty()) out.error = std::move(message);
  };
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // Only the first "--" is dropped; a second one is an operand like whatever else follows.
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
      continue;
    }
    // The length test makes "-" and an empty argument operands.
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      out.operands.push_back(a);
      continue;
    }
    // Only a long option is split, and at its first "=": "--lang=a=b" gives the name "--lang" and
    // the value "a=b". Without "=" the npos makes substr take the whole argument.
    const size_t equals = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
    const std::string name = a.substr(0, equals);
    const OptionSpec* spec = FindOption(name);
    if (!spec) {
      fail("unknown option '" + a + "'");
      continue;
    }
    // A refused option does not consume its value: in "list --from 2024-01-01" the date lands
    // among the operands. The error set here keeps main from running the command with it.
    if (!(spec->commands & command)) {
      fail("'" + name + "' is no option of " + CommandName(command));
      continue;
    }
    std::string value;
    if (spec->argument) {
      if (equals != std::string::npos) {
        // "--lang=" gives an empty value and leaves the next argument alone; whether empty is
        // allowed is for the command to check.
        value = a.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        // The next argument is taken whatever it looks like, so "--lang --utf8" names a file
        // "--utf8" and sets no encoding.
        value = arguments[++i];
      } else {
        fail(name + " needs " + spec->argument);
        continue;
      }
    } else if (equals != std::string::npos) {
      fail(name + " takes no value");
      continue;
    }
    out.options.emplace_back(spec, std::move(value));
  }
  return out;
}

std::string Synopsis(const CommandSpec& command) {
  constexpr size_t kWidth = 92;
  // The blank at the end parts the head from the first word; with no words at all it is trimmed
  // again below.
  const std::string head = std::string("qvtool ") + command.name + " ";
  std::vector<std::string> words;
  for (const OptionSpec& o : Options()) {
    if (!(o.commands & command.bit) || o.commands == kEveryCommand) continue;
    words.push_back(std::string("[") + o.name + (o.argument ? std::string(" ") + o.argument : "") + "]");
  }
  if (*command.operands) words.push_back(command.operands);
  std::string text = head;
  size_t lineLength = head.size();
  bool first = true;
  for (const std::string& w : words) {
    // The 1 is the blank before the word. For list the head is 12 wide, "[--date YYYY-MM-DD]"
    // brings the line to 31, and "[--period N]" to 31 + 1 + 12 = 44, so both stay on it. A line of
    // exactly 92 is still allowed, and the first word never wraps, as that would leave the head
    // alone.
    if (!first && lineLength + 1 + w.size() > kWidth) {
      text += "\n" + std::string(head.size(), ' ');
      lineLength = head.size();
    } else if (!first) {
      text += ' ';
      ++lineLength;
    }
    text += w;
    lineLength += w.size();
    first = false;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text + "\n";
}

namespace {

// Each line comes out ended by LF, whether or not the last one had it: "a\nb" by 2 gives "  a\n
// b\n". Empty text stays empty.
std::string Indented(const std::string& text, size_t by) {
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out += std::string(by, ' ') + text.substr(start, end - start) + "\n";
    start = end + 1;
  }
  return out;
}

// One shared bit is enough, so a single command's bit also brings in the options of every command,
// which Synopsis leaves out.
std::string OptionLines(unsigned commands) {
  std::string out;
  for (const OptionSpec& o : Options()) {
    if (!(o.commands & commands)) continue;
    std::string name = std::string(o.name) + (o.argument ? std::string(" ") + o.argument : "");
    // The help texts start in one column: "--date YYYY-MM-DD" has 17 characters, 19 with its two
    // blanks, and is padded to 20. A name longer than 18 pushes its help to the right but keeps
    // two blanks.
    name.resize(std::max<size_t>(name.size() + 2, 20), ' ');
    out += "  " + name + o.help + "\n";
  }
  return out;
}

constexpr const char* kHelpLine = "qvtool help [COMMAND] | COMMAND --help | --version\n";
constexpr const char* kOptionsEnd = "  --                  ends the options: what follows is a FILE or CODE\n";

}  // namespace

std::string GeneralUsage() {
  std::string out = "usage:\n";
  for (const CommandSpec& c : CommandSpecs()) out += Indented(Synopsis(c), 2);
  out += Indented(kHelpLine, 2);
  out += "options of every command, anywhere on the line:\n";
  // No option is listed for kHelp alone, so this bit selects just those of every command.
  out += OptionLines(kHelp);
  out += kOptionsEnd;
  return out;
}

std::string ShortUsage(const CommandSpec& command) { return "usage:\n" + Indented(Synopsis(command), 2); }

std::string CommandUsage(const CommandSpec& command) {
  std::string out = ShortUsage(command);
  out += Indented(command.summary, 4);
  out += "options:\n";
  out += OptionLines(command.bit);
  out += kOptionsEnd;
  return out;
}

}  // namespace qv::tool
