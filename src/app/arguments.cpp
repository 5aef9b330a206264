// The command line: no arguments for the dialogue, or one of --help and --version.
#include "app/arguments.h"

#include "base/texts.h"
#include "plumbing/shown_text.h"

#ifndef LSECTION_VERSION
// Stands in when the build defines no LSECTION_VERSION. Whatever the build passes must be a quoted
// string literal, because versionText joins it to its neighbours at compile time.
#define LSECTION_VERSION "unknown"
#endif

Request readArguments(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return Request::Dialogue;
  // The size test comes first, so arguments[0] is read only when it exists. "--help --version"
  // together matches neither line and is refused.
  if (arguments.size() == 1 && arguments[0] == "--help") return Request::Help;
  if (arguments.size() == 1 && arguments[0] == "--version") return Request::Version;
  return Request::Refused;
}

std::string helpText() {
  // Adjacent literals joined into one string. The file names and exit statuses are plain text
  // here, so a change to them elsewhere must be repeated by hand.
  return "Usage: lsection [--help | --version]\n"
         "\n"
         "Turns the survey data file of a road or channel route into a CAD command\n"
         "script that draws its longitudinal section. Without arguments it asks:\n"
         "  data file name <*.*>       the data file (a path is allowed)\n"
         "  script file name <*.scr>   the script's base name (.scr is always appended)\n"
         "and writes the script as BASE.scr.part, renamed to BASE.scr when it is\n"
         "complete. While it runs it keeps the working files data1.kil, data2.kil,\n"
         "grad.kil, grah.kil, lslope.kil and sslop.kil in the current folder and\n"
         "removes those it created at the end; a second run in the same folder waits\n"
         "until the first has ended.\n"
         "\n"
         "A complete run prints the script's name, sheets, stations and size, such as\n"
         "\"road.scr: 4 sheets, 105 stations, 84 kB\" (kB of 1000 bytes, rounded up).\n"
         "\n"
         "Exit status: 0 when the script is complete, 1 when the data or a file is\n"
         "wrong (a named error on standard error), 130 on Ctrl+C (143 on SIGTERM, 129\n"
         "on SIGHUP), 2 for a wrong argument.\n"
         "\n"
         "  --help     print this text\n"
         "  --version  print the version\n"
         "\n"
         "The manual: man lsection (docs/man/lsection.1 in the source tree).\n";
}

std::string versionText() { return "lsection " LSECTION_VERSION "\n"; }

// Meant for a list that readArguments refused: an empty list or a lone "--help" would also be
// called "too many arguments".
std::string usageLine(const std::vector<std::string>& arguments) {
  // Stands when every argument is known, as for "--help --help".
  std::string problem = "too many arguments";
  for (const std::string& argument : arguments) {
    // The first unknown argument wins over the count: "--help x y" reports 'x'.
    if (argument != "--help" && argument != "--version") {
      problem = "unknown argument '" + shownText(argument) + "'";
      break;
    }
  }
  return "lsection: " + problem +
         "; usage: lsection [--help | --version], or no argument for the dialogue\n";
}
