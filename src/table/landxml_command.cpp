// The command line of lsection-table landxml: its options and its three files.
#include "table/landxml_command.h"

#include <cmath>
#include <exception>
#include <optional>

#include "plumbing/shown_text.h"
#include "table/cell_numbers.h"

namespace {

// The shortest --interval: closer stations would be merged anyway.
constexpr double kShortestInterval = 0.01;

// An option's number as written (not as a single: 0.01 is the shortest
// interval itself), or nothing when it is not a finite number.
std::optional<double> numberOf(const std::string& value) {
  // The whole text is tested first because stod stops at the first character it cannot use: alone,
  // it would read 5 out of "5m".
  if (!isNumberText(value)) return std::nullopt;
  try {
    const double number = std::stod(value);
    if (std::isfinite(number)) return number;
  } catch (const std::exception&) {
    // beyond the range of numbers
  }
  return std::nullopt;
}

}  // namespace

// One pass over the arguments that stops at the first mistake. An option given twice keeps its
// last value, and the files may stand before, between or after the options.
LandXmlCommand parseLandXmlCommand(const std::vector<std::string>& arguments) {
  LandXmlCommand command;
  LandXmlOptions& options = command.options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      command.help = true;
      continue;
    }
    if (argument == "--extend") {
      options.extend = true;
      continue;
    }
    if (argument == "--no-remarks") {
      options.noRemarks = true;
      continue;
    }
    // A lone "-" and an empty argument count as file names, not as options.
    if (argument.size() < 2 || argument[0] != '-') {
      command.names.push_back(argument);
      continue;
    }
    // Without "=" the position is npos, and substr then takes the whole argument as the option's
    // name.
    const std::size_t equals = argument.find('=');
    const std::string option = argument.substr(0, equals);
    std::optional<std::string>* target = option == "--alignment" ? &options.alignment
                                         : option == "--terrain" ? &options.terrain
                                         : option == "--surface" ? &options.surface
                                         : option == "--profile" ? &options.profile
                                         : option == "--title"   ? &options.title
                                                                 : nullptr;
    // Unknown options are refused before a value is looked for, so the next argument is never
    // swallowed by one.
    if (target == nullptr && option != "--interval" && option != "--spacing" &&
        option != "--from" && option != "--to") {
      command.wrong = "unknown option " + argument;
      return command;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken whatever it looks like, so "--from -5" gives the station -5.
      // Stepping i here keeps the loop from reading the value again as a file name.
      value = arguments[++i];
    } else {
      command.wrong = option + " needs a value";
      return command;
    }
    if (target != nullptr) {
      *target = value;
      continue;
    }
    const std::optional<double> number = numberOf(value);
    if (option == "--from" || option == "--to") {
      // Any finite number will do, negative ones too: whether the station lies on the alignment is
      // not known here.
      if (!number) {
        command.wrong = option + " needs a station of the alignment, not " + quotedCut(value);
        return command;
      }
      (option == "--from" ? options.from : options.to) = *number;
    } else if (option == "--spacing") {
      // Zero is allowed here, unlike for --interval, which has a shortest length.
      if (!number || *number < 0) {
        command.wrong = std::string("--spacing needs a number of metres, 0 or more, not ") +
                        quotedCut(value);
        return command;
      }
      options.spacing = *number;
    } else {
      if (!number || *number < kShortestInterval) {
        command.wrong = std::string("--interval needs a number of metres, 0.01 or more, not ") +
                        quotedCut(value);
        return command;
      }
      options.interval = *number;
    }
  }
  // Help needs no files, so the count is checked only without it. A mistake found earlier has
  // already returned, even after --help.
  if (!command.help && command.names.size() != 3) {
    command.wrong = "landxml needs TEMPLATE.dat LANDXML NEW.dat";
  }
  return command;
}
