// qvtool: prints the panes for a day, exports them to a calendar, checks skin archives, and
// queries a running copy.
#include <string>
#include <vector>

#include "ProgramVersion.h"
#include "tools/qvtool/Commands.h"
#include "tools/qvtool/Options.h"

namespace qv::tool {
namespace {

// Takes one command line from argv to an exit code. The command word is pulled out first, because
// the table row it names decides which options ReadArguments accepts. The encoding is settled
// next, before anything is printed, since usage texts and mistakes go through the same two outputs
// as results. Only a known command with neither a help request nor a mistake reaches its function
// in kCommands.
struct Command {
  const char* name;
  int (*run)(const Arguments& arguments, Console& console);
};

// Each name in CommandSpecs() needs a row here: main calls what FindRun returns without testing it
// for nullptr.
const Command kCommands[] = {
    {"list", RunList}, {"ics", RunIcs},     {"import", RunImport},
    {"skin", RunSkin}, {"query", RunQuery}, {"settings", RunSettings},
};

int (*FindRun(std::string_view name))(const Arguments&, Console&) {
  for (const Command& c : kCommands) {
    if (name == c.name) return c.run;
  }
  return nullptr;
}

bool IsEncodingSwitch(const std::string& a) { return a == "--utf8" || a == "--cp1251"; }

// The last of --utf8 and --cp1251 decides.
EncodingChoice ChosenEncoding(const Arguments& arguments) {
  EncodingChoice choice = EncodingChoice::Automatic;
  for (const auto& [option, value] : arguments.options) {
    const std::string name = option->name;
    if (name == "--utf8") choice = EncodingChoice::Utf8;
    if (name == "--cp1251") choice = EncodingChoice::Cp1251;
  }
  return choice;
}

// A text on stdout; a failed write is a failure of the command.
int PrintResult(Console& console, const std::string& text) {
  if (console.out.Print(text)) return 0;
  console.err.Print("qvtool: cannot write the output\n");
  return 1;
}

// The message can quote an argument, so it is converted from the platform's encoding; prefix and
// usage are printed as they are. The exit code is 2 for a mistake, against 1 for a failed write.
int Mistake(Console& console, const std::string& prefix, const std::string& message, const std::string& usage) {
  console.err.Print(prefix + ": " + FromNative(message) + "\n" + usage);
  return 2;
}

}  // namespace
}  // namespace qv::tool

int main(int argc, char** argv) {
  using namespace qv::tool;
  const std::vector<std::string> all(argv + 1, argv + argc);
  // The command is the first argument but --utf8 and --cp1251; the rest are its arguments.
  size_t at = 0;
  while (at < all.size() && IsEncodingSwitch(all[at])) ++at;
  const std::string word = at < all.size() ? all[at] : "";
  std::vector<std::string> rest(all);
  // Switches before the command stay: "--utf8 list a" gives the word "list" and the rest "--utf8
  // a", so ChosenEncoding still finds them.
  if (at < rest.size()) rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(at));

  const CommandSpec* spec = FindCommandSpec(word);
  // Without a known command, kHelp admits just the options of every command, and the error is not
  // looked at on that path.
  const Arguments arguments = ReadArguments(spec ? spec->bit : kHelp, rest);

  StandardStream outStream(1), errStream(2);
  const EncodingChoice choice = ChosenEncoding(arguments);
  Output out(outStream, ChooseEncoding(outStream.Place(), choice), outStream.Place());
  Output err(errStream, ChooseEncoding(errStream.Place(), choice), errStream.Place());
  Console console{out, err};

  if (spec) {
    // Asked before the error, so that "list --bogus --help" prints the usage and no complaint.
    if (arguments.Has("--help")) return PrintResult(console, CommandUsage(*spec));
    if (!arguments.error.empty())
      return Mistake(console, std::string("qvtool ") + spec->name, arguments.error, "usage:\n  " + Synopsis(*spec));
    return FindRun(spec->name)(arguments, console);
  }
  if (word == "--version") {
    return PrintResult(console, std::string("qvtool ") + QV_VERSION_FULL_TEXT + " (QUILLET! vespera)\n");
  }
  if (word == "help" || word == "--help" || word == "-h") {
    if (word == "help" && !arguments.operands.empty()) {
      const CommandSpec* asked = FindCommandSpec(arguments.operands.front());
      if (!asked)
        return Mistake(console, "qvtool", "unknown command '" + arguments.operands.front() + "'", GeneralUsage());
      return PrintResult(console, CommandUsage(*asked));
    }
    return PrintResult(console, GeneralUsage());
  }
  if (word.empty()) return Mistake(console, "qvtool", "no command given", GeneralUsage());
  // A lone "-" is called a command, as ReadArguments takes it for an operand.
  const bool option = word.size() > 1 && word[0] == '-';
  return Mistake(console, "qvtool", std::string(option ? "unknown option '" : "unknown command '") + word + "'",
                 GeneralUsage());
}
