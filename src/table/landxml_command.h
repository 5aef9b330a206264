// The command line of lsection-table landxml: its options and its three files.
#pragma once

#include <string>
#include <vector>

#include "table/landxml_table.h"

// The landxml command line as given: the options, TEMPLATE, LANDXML and NEW,
// or why it is wrong (then `wrong` says so and the rest is not to be used).
struct LandXmlCommand {
  LandXmlOptions options;
  std::vector<std::string> names;
  bool help = false;
  std::string wrong;
};

// Reads the arguments after the command's name. An option's value follows it
// as the next argument or after "=": --alignment NAME, --terrain FILE,
// --surface NAME, --interval M (a number of metres, 0.01 or more).
LandXmlCommand parseLandXmlCommand(const std::vector<std::string>& arguments);
