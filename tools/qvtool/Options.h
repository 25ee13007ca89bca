// qvtool's commands and options in one table: which command takes which option, with what
// argument, and the help text of each; the arguments of a command line read against it, and
// the usage texts made from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::tool {

// The commands, as bits of an option's set of commands.
enum CommandBit : unsigned {
  kList = 1,
  kIcs = 2,
  kSkin = 4,
  kQuery = 8,
  kSettings = 16,
  kHelp = 32,  // help [COMMAND], --help and --version
  kImport = 64,
  kEveryCommand = 127,
};

struct OptionSpec {
  const char* name;      // "--date"
  const char* argument;  // its argument's name ("YYYY-MM-DD"), or nullptr for a switch
  unsigned commands;     // the CommandBits that take it
  const char* help;
};

struct CommandSpec {
  const char* name;
  CommandBit bit;
  const char* operands;  // after the options: "FILE...", "CODE"
  const char* summary;   // what the command does, one or two lines of about 90 characters
};

const std::vector<OptionSpec>& Options();
const std::vector<CommandSpec>& CommandSpecs();
const CommandSpec* FindCommandSpec(std::string_view name);

// A command line read against the table. Options may stand anywhere, before or after the
// operands; "--" ends them; "--name=value" is "--name value"; "-h" is "--help".
struct Arguments {
  std::vector<std::pair<const OptionSpec*, std::string>> options;  // in the order given
  std::vector<std::string> operands;
  std::string error;  // the first mistake, empty when there is none

  bool Has(std::string_view name) const;
  // The value of the last occurrence of the option, nullptr when it is not given.
  const std::string* Value(std::string_view name) const;
};

// Reads arguments (without the program's and the command's names) for command. A mistake
// (an unknown option, one the command does not take, a missing argument) is kept in error and
// the rest is still read, so that --utf8 and --help take effect anyway.
Arguments ReadArguments(CommandBit command, const std::vector<std::string>& arguments);

// "qvtool list [--date YYYY-MM-DD] ... FILE...", wrapped at 92 columns with the continuation
// lines under the first option; the options every command takes are left out.
std::string Synopsis(const CommandSpec& command);
// Every command's synopsis, the help line and the options of every command: qvtool --help.
std::string GeneralUsage();
// "usage:" and the command's synopsis, after a mistake on its command line.
std::string ShortUsage(const CommandSpec& command);
// One command's synopsis, summary and options: qvtool help COMMAND.
std::string CommandUsage(const CommandSpec& command);

}  // namespace qv::tool
