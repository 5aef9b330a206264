// The command line: no arguments for the dialogue, or one of --help and --version.
#include "app/arguments.h"

#include "text/texts.h"

#ifndef LSECTION_VERSION
#define LSECTION_VERSION "unknown"
#endif

Request readArguments(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return Request::Dialogue;
  if (arguments.size() == 1 && arguments[0] == "--help") return Request::Help;
  if (arguments.size() == 1 && arguments[0] == "--version") return Request::Version;
  return Request::Refused;
}

std::string helpText() {
  return "Usage: lsection [--help | --version]\n"
         "\n"
         "Turns the survey data file of a road or channel route into a CAD command\n"
         "script that draws its longitudinal section. Without arguments it asks:\n"
         "  data file name <*.*>       the data file (a path is allowed)\n"
         "  script file name <*.scr>   the script's base name (.scr is always appended)\n"
         "and writes the script BASE.scr. While it runs it keeps the working files\n"
         "data1.kil, data2.kil, grad.kil, grah.kil, lslope.kil and sslop.kil in the\n"
         "current folder and removes them at the end; a second run in the same folder\n"
         "waits until the first has ended.\n"
         "\n"
         "A complete run prints the script's name, sheets, stations and size, such as\n"
         "\"road.scr: 4 sheets, 105 stations, 84 kB\" (kB of 1000 bytes, rounded up).\n"
         "\n"
         "Exit status: 0 when the script is written, 1 when the data or a file is wrong\n"
         "(a named error on standard error), 130 on Ctrl+C, 2 for a wrong argument.\n"
         "\n"
         "  --help     print this text\n"
         "  --version  print the version\n"
         "\n"
         "The manual: man lsection (docs/man/lsection.1 in the source tree).\n";
}

std::string versionText() { return "lsection " LSECTION_VERSION "\n"; }

std::string usageLine(const std::vector<std::string>& arguments) {
  std::string problem = "too many arguments";
  for (const std::string& argument : arguments) {
    if (argument != "--help" && argument != "--version") {
      problem = "unknown argument '" + shownText(argument) + "'";
      break;
    }
  }
  return "lsection: " + problem +
         "; usage: lsection [--help | --version], or no argument for the dialogue\n";
}
