// Writes a LandXML file of a long alignment over a large terrain model, for timing lsection-table
// landxml.
//
//   make_landxml LENGTH FACES > route.xml
//
// The alignment "Bench" runs LENGTH metres from station 0: a line east, a
// clothoid into a curve of radius 1500 m, a clothoid out of it and a line,
// with a PVI every 1000 m rounded by parabolas and circular curves in turn.
// The Surface "Ground" is a grid of at least FACES triangles over the
// alignment's bounds, its levels a smooth swell between 92 and 108 m.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "table/alignment_geometry.h"

namespace {

constexpr double kRadius = 1500;
constexpr double kSpiral = 200;
constexpr double kFirstLine = 2000;
constexpr double kCurve = 1600;

struct Heading {
  PlanPoint at;
  double angle = 0;  // anticlockwise from east
};

// The point s along a clothoid from curvature k0 to k1 laid from `from`.
PlanPoint onClothoid(const Heading& from, double k0, double k1, double s) {
  const PlanPoint local = clothoidPoint(k0, k1, kSpiral, s);
  const double c = std::cos(from.angle);
  const double n = std::sin(from.angle);
  return {from.at.north + n * local.east + c * local.north,
          from.at.east + c * local.east - n * local.north};
}

void point(const char* element, PlanPoint p) {
  std::printf("<%s>%.6f %.6f</%s>", element, p.north, p.east, element);
}

double ground(double north, double east) {
  return 100 + 5 * std::sin(east / 300) + 3 * std::cos(north / 200);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_landxml LENGTH FACES\n");
    return 2;
  }
  const double length = std::atof(argv[1]);
  const long faces = std::atol(argv[2]);
  const double lastLine = length - kFirstLine - 2 * kSpiral - kCurve;
  if (lastLine <= 0 || faces < 2) {
    std::fprintf(stderr, "make_landxml: the alignment needs more than %.0f m and a face or two\n",
                 kFirstLine + 2 * kSpiral + kCurve);
    return 2;
  }

  // The plan, element by element, and its bounds.
  Heading h;
  const PlanPoint lineEnd{0, kFirstLine};
  h.at = lineEnd;
  const PlanPoint spiralEnd = onClothoid(h, 0, 1 / kRadius, kSpiral);
  h = {spiralEnd, kSpiral / (2 * kRadius)};
  const PlanPoint centre{h.at.north + kRadius * std::cos(h.angle),
                         h.at.east - kRadius * std::sin(h.angle)};
  const double sweep = kCurve / kRadius;
  const double endAngle = h.angle - std::numbers::pi / 2 + sweep;
  const PlanPoint curveEnd{centre.north + kRadius * std::sin(endAngle),
                           centre.east + kRadius * std::cos(endAngle)};
  h = {curveEnd, h.angle + sweep};
  const PlanPoint exitEnd = onClothoid(h, 1 / kRadius, 0, kSpiral);
  const double exitAngle = h.angle + kSpiral / (2 * kRadius);
  const PlanPoint end{exitEnd.north + lastLine * std::sin(exitAngle),
                      exitEnd.east + lastLine * std::cos(exitAngle)};
  double north0 = 0, north1 = 0, east0 = 0, east1 = 0;
  for (PlanPoint p : {lineEnd, spiralEnd, curveEnd, exitEnd, end, centre}) {
    north0 = std::min(north0, p.north);
    north1 = std::max(north1, p.north);
    east0 = std::min(east0, p.east);
    east1 = std::max(east1, p.east);
  }
  north0 -= 50;
  east0 -= 50;
  north1 += 50;
  east1 += 50;

  std::printf(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
      "<Units><Metric linearUnit=\"meter\"/></Units>\n<Alignments>\n");
  std::printf("<Alignment name=\"Bench\" length=\"%.6f\" staStart=\"0\">\n<CoordGeom>\n", length);
  std::printf("<Line length=\"%.6f\">", kFirstLine);
  point("Start", {0, 0});
  point("End", lineEnd);
  std::printf(
      "</Line>\n<Spiral length=\"%.6f\" radiusStart=\"INF\" radiusEnd=\"%.6f\" rot=\"ccw\" "
      "spiType=\"clothoid\">",
      kSpiral, kRadius);
  point("Start", lineEnd);
  point("End", spiralEnd);
  std::printf("</Spiral>\n<Curve rot=\"ccw\" radius=\"%.6f\" length=\"%.6f\">", kRadius, kCurve);
  point("Start", spiralEnd);
  point("Center", centre);
  point("End", curveEnd);
  std::printf(
      "</Curve>\n<Spiral length=\"%.6f\" radiusStart=\"%.6f\" radiusEnd=\"INF\" rot=\"ccw\" "
      "spiType=\"clothoid\">",
      kSpiral, kRadius);
  point("Start", curveEnd);
  point("End", exitEnd);
  std::printf("</Spiral>\n<Line length=\"%.6f\">", lastLine);
  point("Start", exitEnd);
  point("End", end);
  std::printf("</Line>\n</CoordGeom>\n<Profile name=\"Bench\">\n<ProfAlign name=\"Design\">\n");
  const long pvis = static_cast<long>(length / 1000);
  for (long i = 0; i <= pvis; ++i) {
    const double station = i == pvis ? length : 1000.0 * i;
    const double level = i % 2 == 0 ? 100 : 106;
    if (i == 0 || i == pvis) {
      std::printf("<PVI>%.3f %.3f</PVI>\n", station, level);
    } else if (i % 3 == 0) {
      std::printf("<ParaCurve length=\"300\">%.3f %.3f</ParaCurve>\n", station, level);
    } else if (i % 3 == 1) {
      std::printf("<CircCurve radius=\"8000\">%.3f %.3f</CircCurve>\n", station, level);
    } else {
      std::printf("<UnsymParaCurve lengthIn=\"200\" lengthOut=\"100\">%.3f %.3f</UnsymParaCurve>\n",
                  station, level);
    }
  }
  std::printf("</ProfAlign>\n</Profile>\n</Alignment>\n</Alignments>\n");

  // A grid of rows x columns squares, two triangles each, cells as square as
  // the bounds allow.
  const double width = east1 - east0;
  const double height = north1 - north0;
  const long squares = (faces + 1) / 2;
  const long rows = std::max(1L, std::lround(std::sqrt(squares * height / width)));
  const long columns = (squares + rows - 1) / rows;
  std::printf("<Surfaces>\n<Surface name=\"Ground\">\n<Definition surfType=\"TIN\">\n<Pnts>\n");
  for (long r = 0; r <= rows; ++r) {
    for (long c = 0; c <= columns; ++c) {
      const double north = north0 + height * r / rows;
      const double east = east0 + width * c / columns;
      std::printf("<P id=\"%ld\">%.3f %.3f %.3f</P>\n", r * (columns + 1) + c + 1, north, east,
                  ground(north, east));
    }
  }
  std::printf("</Pnts>\n<Faces>\n");
  for (long r = 0; r < rows; ++r) {
    for (long c = 0; c < columns; ++c) {
      const long a = r * (columns + 1) + c + 1;
      std::printf("<F>%ld %ld %ld</F>\n<F>%ld %ld %ld</F>\n", a, a + 1, a + columns + 2, a,
                  a + columns + 2, a + columns + 1);
    }
  }
  std::printf("</Faces>\n</Definition>\n</Surface>\n</Surfaces>\n</LandXML>\n");
  return 0;
}
