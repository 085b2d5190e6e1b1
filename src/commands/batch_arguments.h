// The arguments of the batch commands: options anywhere among the file names, each given once,
// as "--name VALUE" or "--name=VALUE"; "--" ends the options.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct BatchArguments {
  std::vector<std::string> files;             // the arguments that are not options, in order
  std::map<std::string, std::string> values;  // options with a value, by name ("--sheet")
  std::set<std::string> flags;                // options without one ("--force")

  bool has(const std::string& name) const { return values.count(name) || flags.count(name); }
  std::string value(const std::string& name) const {
    const auto it = values.find(name);
    return it == values.end() ? "" : it->second;
  }
};

// False with a message for an option not in `with_value` or `flags`, a missing or empty value,
// a value given to a flag, or an option given twice.
bool parse_batch_arguments(const std::vector<std::string>& args,
                           const std::set<std::string>& with_value,
                           const std::set<std::string>& flags, BatchArguments& out,
                           std::string& message);

// A whole number lo..hi written in decimal; false for anything else.
bool parse_whole_number(const std::string& text, int lo, int hi, int& value);

// The extension of a file name's last part, in lower case ("PNG" of "a.b/c.PNG" is "png"); ""
// for none.
std::string file_extension(const std::string& name);

// The --scale option of export and import into `scale` (left as it is without the option);
// "" or the message for a value that is not 1..8.
std::string read_scale_option(const BatchArguments& a, int& scale);
