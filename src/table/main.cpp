// The lsection-table program: station rows of a data file to and from a CSV sheet.
#include <iostream>
#include <string>
#include <vector>

#include "plumbing/part_file.h"
#include "table/cli.h"

int main(int argc, char** argv) {
  removeOwnPartsOnSignals();
  return runTable(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
