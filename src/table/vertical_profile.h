// The levels along an alignment: the vertical design of PVIs and curves, and a sampled ground line.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class VerticalKind { kPvi, kParabola, kUnsymParabola, kCircular };

// One point of the vertical design as the file gives it, in metres: the
// intersection of two tangents (its station and elevation) and the curve
// that rounds it off, if any. `where` names it for messages.
struct VerticalPoint {
  VerticalKind kind = VerticalKind::kPvi;
  std::string where;
  double station = 0;
  double elevation = 0;
  double length = 0;    // a parabola's, centred on the PVI
  double lengthIn = 0;  // an unsymmetric parabola's, before and after the PVI
  double lengthOut = 0;
  double radius = 0;                     // a circular curve's; its sign is not used
  std::optional<double> circularLength;  // a circular curve's length, only checked

  // Worked out by verticalProfile.
  double gradeIn = 0;  // the tangents' grades before and after the PVI
  double gradeOut = 0;
  double curveStart = 0;     // where the curve leaves the tangent before and
  double curveEnd = 0;       // meets the one after: the PVI's station when none
  double reachStart = 0;     // where the curve gives the level: its ends, cut
  double reachEnd = 0;       // at the middle of an overlap of under 5 mm
  double centreStation = 0;  // a circular curve's centre
  double centreLevel = 0;
  bool crest = false;
};

// The vertical design: the points in order of station, their curves worked out.
struct VerticalProfile {
  std::vector<VerticalPoint> points;
  std::vector<std::string> warnings;  // PVIs taken as one
};

// Works out the tangents and the curves. Two PVIs less than 0.005 m apart
// whose levels differ by less than 0.05 m, of which one at most carries a
// curve, are one PVI at the first's station and level (with the curve), and a
// warning names both; curves that overlap by less than 0.005 m each give the
// level up to the middle of the overlap. Fewer than two points, stations
// that do not increase (by at least 0.005 m), a curve at the first or last
// point, a negative length, a circular curve without a radius or whose length
// is more than 1 % from its arc's, and curves that overlap are TableErrors
// naming the point.
VerticalProfile verticalProfile(std::vector<VerticalPoint> points);

// The design level at a station: on a curve where one rounds the PVI, on the
// tangents elsewhere; before the first and after the last PVI the end grades
// run on.
double designLevel(const VerticalProfile& profile, double station);

// A point of a sampled profile.
struct StationLevel {
  double station = 0;
  double level = 0;
};

// The ground as a sampled profile: its points in order, linear between them.
struct GroundLine {
  std::string where;
  std::vector<StationLevel> points;
  // The stretches between the file's lists of points (PntList2D), which the
  // schema leaves without ground: from the last station of one to the first of
  // the next.
  std::vector<std::pair<double, double>> gaps;
};

// The ground level at a station, or nothing off the ends of the line (which
// are taken to reach 0.001 m further, so that a line ending on a rounded
// station still covers it). A station where the line steps takes the level
// after the step.
std::optional<double> groundLevel(const GroundLine& ground, double station);
