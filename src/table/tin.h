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

// A grid over some of a terrain's triangles: each cell lists the triangles
// whose bounds reach into it, so that a position is tested only against the
// few triangles near it.
struct TinGrid {
  double north0 = 0;
  double east0 = 0;
  double cellSize = 1;
  long rows = 0;
  long columns = 0;
  std::vector<int> cellFirst;  // cell c's triangles are cellFaces[cellFirst[c] .. cellFirst[c + 1])
  std::vector<int> cellFaces;
};

// The triangles of a terrain and the grids over them. The first grid's cells
// are about as wide as the usual triangle; the triangles that would reach into
// more than 64 of them (slivers along an edge, faces to a stray point far off)
// are decided once and go to a grid of their own, built the same way, and so
// on, each grid taking at most half the triangles left; the last few (16 at
// most) are tested at every position. So no triangle fills a grid or makes it
// coarse, and every triangle stands in one grid whole.
struct Tin {
  std::vector<TinPoint> points;
  std::vector<std::array<int, 3>> faces;  // indices into points
  std::vector<TinGrid> grids;
  std::vector<int> largeFaces;  // the few tested at every position
};

// The terrain of these triangles with its grid. Triangles with no area are
// left out.
Tin buildTin(std::vector<TinPoint> points, std::vector<std::array<int, 3>> faces);

// The level at a plan position on the plane of the triangle that holds it (its
// edges included), or nothing where no triangle does.
std::optional<double> tinLevel(const Tin& tin, double north, double east);
