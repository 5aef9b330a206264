// Writes a valid data file of a long route with every column kind, for timing the program.
//
//   make_route STATIONS SPACING > route.dat
//
// route.h says what the route holds.
#include <cstdio>
#include <cstdlib>

#include "route.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_route STATIONS SPACING\n");
    return 2;
  }
  const long stations = std::atol(argv[1]);
  const long spacing = std::atol(argv[2]);
  if (!route::possible(stations, spacing)) {
    std::fprintf(stderr, "make_route: the route must have 2 or more stations and end by 99999 m\n");
    return 2;
  }
  const std::string out = route::dataFile(stations, spacing);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
