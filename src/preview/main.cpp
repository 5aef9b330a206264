// The lsection-preview program: draws a script written by lsection as SVG, DXF, PDF or PNG.
#include <iostream>
#include <string>
#include <vector>

#include "preview/cli.h"
#include "plumbing/part_file.h"

int main(int argc, char** argv) {
  removeOwnPartsOnSignals();
  return runPreview(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
