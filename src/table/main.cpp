// The lsection-table program: station rows of a data file to and from a CSV sheet.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "plumbing/part_file.h"
#include "table/cli.h"

int main(int argc, char** argv) {
  removeOwnPartsOnSignals();
  // A closed pipe on standard output is a failed write, reported with status 1.
  std::signal(SIGPIPE, SIG_IGN);
  return runTable(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
