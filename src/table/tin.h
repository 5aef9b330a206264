// A terrain model of triangles (a TIN) and the level on it at a plan position, found through a
// grid.
#pragma once

#include <array>
#include <optional>
#include <vector>

// A point of the terrain in the file's coordinates, in metres.
struct TinPoint {
  double north = 0;
  double east = 0;
  double level = 0;
};

// The triangles of a terrain and a grid over them: each cell lists the
// triangles whose bounds reach into it, so that a position is tested only
// against the few triangles near it. The cells are about as wide as the
// usual triangle; a triangle that would reach into more than 64 of them (a
// sliver along the edge, a face to a stray point far off) is kept aside and
// tested at every position, so that it neither fills the grid nor makes it
// coarse.
struct Tin {
  std::vector<TinPoint> points;
  std::vector<std::array<int, 3>> faces;  // indices into points
  double north0 = 0;
  double east0 = 0;
  double cellSize = 1;
  long rows = 0;
  long columns = 0;
  std::vector<int> cellFirst;  // cell c's triangles are cellFaces[cellFirst[c] .. cellFirst[c + 1])
  std::vector<int> cellFaces;
  std::vector<int> largeFaces;  // the triangles kept aside
};

// The terrain of these triangles with its grid. Triangles with no area are
// left out.
Tin buildTin(std::vector<TinPoint> points, std::vector<std::array<int, 3>> faces);

// The level at a plan position on the plane of the triangle that holds it (its
// edges included), or nothing where no triangle does.
std::optional<double> tinLevel(const Tin& tin, double north, double east);
