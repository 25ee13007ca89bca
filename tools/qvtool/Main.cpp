// qvtool: prints the panes for a day, exports them to a calendar, checks skin archives, and
// queries a running copy.
#include <cstdio>
#include <cstring>
#include <vector>

#include "ProgramVersion.h"
#include "tools/qvtool/Commands.h"

namespace {

struct Command {
  const char* name;
  int (*run)(int argc, char** argv, qv::tool::Console& console);
  const char* usage;
};

const Command kCommands[] = {
    {"list", qv::tool::RunList,
     "qvtool list [--date YYYY-MM-DD] [--period N] [--short] [--show-day] [--thousand]\n"
     "            [--no-yesterday] [--lang FILE] [--title] [--utf8] FILE...\n"
     "    the lines of one pane for a day (default today), as the program shows them\n"},
    {"ics", qv::tool::RunIcs,
     "qvtool ics [--from YYYY-MM-DD] [--days N] [--lang FILE] [--thousand] FILE... > out.ics\n"
     "    every entry of the files as iCalendar events, from a day (default today) over N days\n"
     "    (default 730, at most 36500), for phones and web calendars\n"},
    {"import", qv::tool::RunImport,
     "qvtool import [--to FILE] [--events-to FILE] [--keep-years] [--expand DAYS|--refuse]\n"
     "              [--dry-run] [--date YYYY-MM-DD] SOURCE...\n"
     "    the entry lines of phone contacts (.vcf) and calendars (.ics), printed, or added to\n"
     "    FILE (dated events to the --events-to file) as the program adds them\n"},
    {"skin", qv::tool::RunSkin,
     "qvtool skin [--utf8] FILE.qvs\n"
     "    checks a skin archive as the program reads it; exit 0 when the program uses it\n"},
    {"query", qv::tool::RunQuery,
     "qvtool query [--utf8] [--records] CODE\n"
     "    asks a running copy (Windows build): 0 presence, 1 close, 2 and 3 the dates and events\n"
     "    panes, 4 refresh, 5 and 6 their links\n"},
    {"settings", qv::tool::RunSettings,
     "qvtool settings [--utf8]\n"
     "    the stored settings, one value a line (Windows build)\n"},
};

const Command* FindCommand(const char* name) {
  for (const Command& c : kCommands) {
    if (std::strcmp(c.name, name) == 0) return &c;
  }
  return nullptr;
}

void PrintUsage(std::FILE* to) {
  std::fprintf(to, "usage:\n");
  for (const Command& c : kCommands) std::fprintf(to, "  %s", c.usage);
  std::fprintf(to, "  qvtool help [COMMAND] | COMMAND --help | --version\n");
}

bool IsHelp(const char* a) { return std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0; }

// COMMAND --help, before a "--" that ends the options.
bool AsksForHelp(int argc, char** argv) {
  for (int i = 2; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (IsHelp(argv[i])) return true;
  }
  return false;
}

// --utf8 and --cp1251, anywhere before a "--", choose the encoding of every command's output and
// messages; they are taken out of the arguments the command sees.
qv::tool::EncodingChoice TakeEncodingOptions(std::vector<char*>& arguments) {
  qv::tool::EncodingChoice choice = qv::tool::EncodingChoice::Automatic;
  for (size_t i = 1; i < arguments.size() && std::strcmp(arguments[i], "--") != 0;) {
    if (std::strcmp(arguments[i], "--utf8") == 0) {
      choice = qv::tool::EncodingChoice::Utf8;
    } else if (std::strcmp(arguments[i], "--cp1251") == 0) {
      choice = qv::tool::EncodingChoice::Cp1251;
    } else {
      ++i;
      continue;
    }
    arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return choice;
}

}  // namespace

int main(int rawCount, char** rawArguments) {
  std::vector<char*> arguments(rawArguments, rawArguments + rawCount);
  const qv::tool::EncodingChoice choice = TakeEncodingOptions(arguments);
  qv::tool::StandardStream outStream(1), errStream(2);
  qv::tool::Output out(outStream, qv::tool::ChooseEncoding(outStream.Place(), choice));
  qv::tool::Output err(errStream, qv::tool::ChooseEncoding(errStream.Place(), choice));
  qv::tool::Console console{out, err};
  const int argc = static_cast<int>(arguments.size());
  char** argv = arguments.data();

  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  const char* name = argv[1];
  if (std::strcmp(name, "--version") == 0) {
    std::printf("qvtool %s (QUILLET! vespera)\n", QV_VERSION_FULL_TEXT);
    return 0;
  }
  if (IsHelp(name) || std::strcmp(name, "help") == 0) {
    if (argc > 2 && std::strcmp(name, "help") == 0) {
      const Command* c = FindCommand(argv[2]);
      if (!c) {
        std::fprintf(stderr, "qvtool: unknown command '%s'\n", argv[2]);
        PrintUsage(stderr);
        return 2;
      }
      std::printf("usage: %s", c->usage);
      return 0;
    }
    PrintUsage(stdout);
    return 0;
  }
  const Command* c = FindCommand(name);
  if (!c) {
    std::fprintf(stderr, "qvtool: unknown command '%s'\n", name);
    PrintUsage(stderr);
    return 2;
  }
  if (AsksForHelp(argc, argv)) {
    std::printf("usage: %s", c->usage);
    return 0;
  }
  return c->run(argc - 1, argv + 1, console);
}
