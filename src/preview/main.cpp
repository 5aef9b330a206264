// The lsection-preview program: draws a script written by lsection as SVG, DXF, PDF or PNG.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "preview/cli.h"
#include "plumbing/part_file.h"

int main(int argc, char** argv) {
  removeOwnPartsOnSignals();
  // A closed pipe on standard output is a failed write, reported with status 1.
  std::signal(SIGPIPE, SIG_IGN);
  return runPreview(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
