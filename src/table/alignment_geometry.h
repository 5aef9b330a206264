// The plan of an alignment: the position at any chainage along its lines, arcs and clothoids.
#pragma once

#include <optional>
#include <string>
#include <vector>

// A point of the plan in the file's own coordinates. Survey coordinates need
// more digits than a single holds, so the plan is kept in double precision.
struct PlanPoint {
  double north = 0;
  double east = 0;
};

enum class PlanKind { kLine, kCurve, kSpiral };

// One element of the plan as the file gives it, in metres. `where` names it
// for messages ("road.xml:40: Curve").
struct PlanElement {
  PlanKind kind = PlanKind::kLine;
  std::string where;
  std::optional<double> length;  // along the element; a spiral needs it
  PlanPoint start;
  PlanPoint end;
  std::optional<PlanPoint> center;  // a curve's; without it, from its PI and radius
  std::optional<PlanPoint> pi;
  std::optional<double> radius;  // a curve's
  bool clockwise = false;        // a curve's or a spiral's turn, seen with north up
  double radiusStart = 0;        // a spiral's radii; 0 stands for an infinite one
  double radiusEnd = 0;

  // Worked out by planGeometry.
  double along = 0;       // the length the chainage runs along the element
  double startAngle = 0;  // a curve: the direction from the centre to the start
  double sweep = 0;       // a curve: the angle turned, anticlockwise positive
  double radius0 = 0;     // a curve: the radius at the start and at the end
  double radius1 = 0;
  double fitNorth = 1;  // a spiral: the turn and scale that lay its own
  double fitEast = 0;   // coordinates onto the file's start and end
};

// An alignment's plan: its elements one after the other from `staStart`.
struct PlanGeometry {
  double staStart = 0;
  std::vector<PlanElement> elements;
  std::vector<double> elementStart;  // each element's first chainage after staStart
  double length = 0;                 // the elements' lengths added up
  std::vector<std::string> warnings;
};

// The plan of the elements in order. An element whose own geometry does not
// give its length, or that does not start where the one before it ends (by
// more than 0.01 m), is kept and warned of; a curve with neither centre nor
// PI and radius, or a spiral without a length, is a TableError.
PlanGeometry planGeometry(double staStart, std::vector<PlanElement> elements);

// The plan position at a chainage. Before the first element and after the
// last the position runs on along their tangents.
PlanPoint planPosition(const PlanGeometry& plan, double chainage);

// The position at distance s along a clothoid that starts at the origin
// heading east (along +east) with curvature k0 and reaches curvature k1 after
// length; anticlockwise curvatures are positive.
PlanPoint clothoidPoint(double k0, double k1, double length, double s);
