// The plan of an alignment: the position at any chainage along its lines, arcs and clothoids.
#include "table/alignment_geometry.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <numbers>

#include "table/table_error.h"

namespace {

// Elements that miss their own length or each other by more than this are warned of.
constexpr double kPlanTolerance = 0.01;
// The most a spiral may turn, as its length times its sharpest curvature, in
// radians: four full turns.
constexpr double kMostSpiralTurn = 8 * 3.14159265358979323846;

double distance(PlanPoint a, PlanPoint b) { return std::hypot(b.north - a.north, b.east - a.east); }

std::string metres(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", x);
  return text;
}

// The 8-point Gauss-Legendre rule on [-1, 1].
constexpr double kNodes[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                              0.9602898564975363};
constexpr double kWeights[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                0.1012285362903763};

// The centre of a curve given by its Start, End and radius: on the chord's
// perpendicular bisector, to the left of the chord on an anticlockwise turn
// (the arc under a half circle; a length past half the circle takes the arc
// over it).
std::optional<PlanPoint> centreFromRadius(const PlanElement& e) {
  if (!e.radius || *e.radius == 0) return std::nullopt;
  const double r = std::fabs(*e.radius);
  const double chord = distance(e.start, e.end);
  if (chord == 0 || chord > 2 * r + kPlanTolerance) return std::nullopt;
  const double half = chord / 2;
  const double offset = std::sqrt(std::max(0.0, r * r - half * half));
  const double dn = (e.end.north - e.start.north) / chord;
  const double de = (e.end.east - e.start.east) / chord;
  const bool major = e.length && *e.length > std::numbers::pi * r;
  const double side = (e.clockwise ? -1 : 1) * (major ? -1 : 1);
  const PlanPoint middle{(e.start.north + e.end.north) / 2, (e.start.east + e.end.east) / 2};
  return PlanPoint{middle.north + side * de * offset, middle.east - side * dn * offset};
}

// The centre of a curve given by its Start, PI and End: where the normals to
// its two tangents at its ends meet.
std::optional<PlanPoint> centreFromTangents(const PlanElement& e) {
  if (!e.pi) return std::nullopt;
  // The tangents a = PI - Start and b = End - PI; the centre is Start + s n_a
  // = End + u n_b with the normals n_a = (-a.east, a.north), n_b likewise.
  const double an = e.pi->north - e.start.north, ae = e.pi->east - e.start.east;
  const double bn = e.end.north - e.pi->north, be = e.end.east - e.pi->east;
  const double rn = e.end.north - e.start.north, re = e.end.east - e.start.east;
  const double det = ae * bn - an * be;
  if (std::fabs(det) < 1e-12 * (an * an + ae * ae + bn * bn + be * be)) return std::nullopt;
  const double s = (-rn * bn - be * re) / det;
  return PlanPoint{e.start.north - s * ae, e.start.east + s * an};
}

void fitCurve(PlanElement& e) {
  if (!e.center && !(e.pi && e.radius && *e.radius != 0)) {
    e.center = e.pi ? centreFromTangents(e) : centreFromRadius(e);
    if (!e.center) {
      refuse(e.where + ": the curve has no Center, nor a PI and a radius, nor a radius or a PI "
                       "that its Start and End give a centre with");
    }
  }
  if (!e.center) {
    const double tangent = distance(e.start, *e.pi);
    if (tangent == 0) refuse(e.where + ": the curve's PI is its Start, which gives no direction");
    const double r = std::fabs(*e.radius);
    const double dn = (e.pi->north - e.start.north) / tangent;
    const double de = (e.pi->east - e.start.east) / tangent;
    // The centre lies to the left of the start tangent on an anticlockwise turn.
    const double side = e.clockwise ? -1 : 1;
    e.center = PlanPoint{e.start.north + side * de * r, e.start.east - side * dn * r};
  }
  const PlanPoint c = *e.center;
  e.radius0 = distance(c, e.start);
  e.radius1 = distance(c, e.end);
  if (e.radius0 == 0 || e.radius1 == 0) refuse(e.where + ": the curve's Center is one of its ends");
  e.startAngle = std::atan2(e.start.north - c.north, e.start.east - c.east);
  const double endAngle = std::atan2(e.end.north - c.north, e.end.east - c.east);
  double sweep = endAngle - e.startAngle;
  const double turn = 2 * std::numbers::pi;
  if (e.clockwise) {
    while (sweep >= 0) sweep -= turn;
    while (sweep < -turn) sweep += turn;
  } else {
    while (sweep <= 0) sweep += turn;
    while (sweep > turn) sweep -= turn;
  }
  // Start and end at the same place with no length: no turn, not a full circle.
  if (distance(e.start, e.end) == 0 && e.length && *e.length < e.radius0) sweep = 0;
  e.sweep = sweep;
}

// Lays the clothoid onto the file's Start and End; returns the distance
// between its own ends.
double fitSpiral(PlanElement& e) {
  if (!e.length || *e.length <= 0) refuse(e.where + ": the spiral has no length");
  const double k0 = e.radiusStart == 0 ? 0 : 1 / e.radiusStart;
  const double k1 = e.radiusEnd == 0 ? 0 : 1 / e.radiusEnd;
  // Its length times its sharpest curvature bounds the angle it turns, and
  // so the pieces it is integrated in: no alignment turns a spiral four times.
  const double sharpest = std::max(std::fabs(k0), std::fabs(k1));
  if (*e.length * sharpest > kMostSpiralTurn) {
    refuse(e.where + ": its length " + metres(*e.length) + " m and its radius " +
           metres(1 / sharpest) +
           " m would turn it by more than four full turns, which no alignment holds");
  }
  // A PI shows which way it turns: a rot that says the other way would draw it
  // mirrored.
  if (e.pi && (k0 != 0 || k1 != 0)) {
    const double turn = (e.pi->east - e.start.east) * (e.end.north - e.pi->north) -
                        (e.pi->north - e.start.north) * (e.end.east - e.pi->east);
    const double scale = distance(e.start, *e.pi) * distance(*e.pi, e.end);
    if (std::fabs(turn) > 1e-6 * scale && (turn < 0) != e.clockwise) {
      refuse(e.where + ": its rot is " + (e.clockwise ? "cw" : "ccw") +
             ", but its Start, PI and End turn " + (turn < 0 ? "cw" : "ccw"));
    }
  }
  const double sign = e.clockwise ? -1 : 1;
  const PlanPoint local = clothoidPoint(sign * k0, sign * k1, *e.length, *e.length);
  const double chord = std::hypot(local.north, local.east);
  const double fileChord = distance(e.start, e.end);
  if (chord == 0 || fileChord == 0) refuse(e.where + ": the spiral starts where it ends");
  // The turn and scale that take the clothoid's own end onto the file's end,
  // as one complex factor (east + i north).
  const double dn = e.end.north - e.start.north;
  const double de = e.end.east - e.start.east;
  const double norm = local.east * local.east + local.north * local.north;
  e.fitEast = (de * local.east + dn * local.north) / norm;
  e.fitNorth = (dn * local.east - de * local.north) / norm;
  return chord;
}

PlanPoint positionOn(const PlanElement& e, double s) {
  const double t = e.along == 0 ? 0 : s / e.along;
  switch (e.kind) {
    case PlanKind::kLine:
      return {e.start.north + t * (e.end.north - e.start.north),
              e.start.east + t * (e.end.east - e.start.east)};
    case PlanKind::kCurve: {
      const double angle = e.startAngle + t * e.sweep;
      const double r = e.radius0 + t * (e.radius1 - e.radius0);
      return {e.center->north + r * std::sin(angle), e.center->east + r * std::cos(angle)};
    }
    case PlanKind::kSpiral: {
      const double k0 = e.radiusStart == 0 ? 0 : 1 / e.radiusStart;
      const double k1 = e.radiusEnd == 0 ? 0 : 1 / e.radiusEnd;
      const double sign = e.clockwise ? -1 : 1;
      const PlanPoint p = clothoidPoint(sign * k0, sign * k1, e.along, t * e.along);
      return {e.start.north + e.fitNorth * p.east + e.fitEast * p.north,
              e.start.east + e.fitEast * p.east - e.fitNorth * p.north};
    }
  }
  return e.start;
}

}  // namespace

PlanPoint clothoidPoint(double k0, double k1, double length, double s) {
  if (s == 0) return {};
  const double rate = (k1 - k0) / length;
  // Pieces short enough that the direction turns by at most a fifth of a
  // radian on each, where the rule is exact to far below a millimetre.
  const double kMax = std::max(std::fabs(k0), std::fabs(k1));
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(s) * kMax / 0.2)));
  const double h = s / pieces;
  double north = 0;
  double east = 0;
  for (int p = 0; p < pieces; ++p) {
    const double middle = (p + 0.5) * h;
    for (int i = 0; i < 4; ++i) {
      for (const double u : {middle - kNodes[i] * h / 2, middle + kNodes[i] * h / 2}) {
        const double theta = k0 * u + rate * u * u / 2;
        east += kWeights[i] * std::cos(theta);
        north += kWeights[i] * std::sin(theta);
      }
    }
  }
  return {north * h / 2, east * h / 2};
}

PlanGeometry planGeometry(double staStart, std::vector<PlanElement> elements) {
  PlanGeometry plan;
  plan.staStart = staStart;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    PlanElement& e = elements[i];
    double own = 0;  // the length the element's coordinates give
    switch (e.kind) {
      case PlanKind::kLine:
        own = distance(e.start, e.end);
        break;
      case PlanKind::kCurve:
        fitCurve(e);
        own = (e.radius0 + e.radius1) / 2 * std::fabs(e.sweep);
        if (std::fabs(e.radius0 - e.radius1) > kPlanTolerance) {
          plan.warnings.push_back(e.where + ": its Start lies " + metres(e.radius0) +
                                  " m from its Center and its End " + metres(e.radius1) + " m");
        }
        break;
      case PlanKind::kSpiral: {
        const double chord = fitSpiral(e);
        const double fileChord = distance(e.start, e.end);
        if (std::fabs(chord - fileChord) > kPlanTolerance) {
          plan.warnings.push_back(e.where + ": its Start and End lie " + metres(fileChord) +
                                  " m apart, its length and radii give " + metres(chord) +
                                  " m; its points are fitted to its Start and End");
        }
        own = *e.length;
        break;
      }
    }
    e.along = e.length ? *e.length : own;
    if (e.along < 0) refuse(e.where + ": its length " + metres(e.along) + " is negative");
    if (e.kind != PlanKind::kSpiral && std::fabs(e.along - own) > kPlanTolerance) {
      plan.warnings.push_back(e.where + ": its length is " + metres(e.along) +
                              " m, its coordinates give " + metres(own) + " m");
    }
    if (i > 0 && distance(elements[i - 1].end, e.start) > kPlanTolerance) {
      plan.warnings.push_back(e.where + ": it starts " +
                              metres(distance(elements[i - 1].end, e.start)) +
                              " m from where the element before it ends");
    }
    plan.elementStart.push_back(plan.length);
    plan.length += e.along;
  }
  plan.elements = std::move(elements);
  return plan;
}

PlanPoint planPosition(const PlanGeometry& plan, double chainage) {
  if (plan.elements.empty()) return {};
  const double s = chainage - plan.staStart;
  const auto after = std::upper_bound(plan.elementStart.begin(), plan.elementStart.end(), s);
  const std::size_t i =
      after == plan.elementStart.begin() ? 0 : after - plan.elementStart.begin() - 1;
  const PlanElement& e = plan.elements[i];
  const double along = s - plan.elementStart[i];
  if (along >= 0 && along <= e.along) return positionOn(e, along);
  // Off the ends: on along the tangent, its direction taken over the last
  // (or first) centimetre of the element.
  const double step = std::min(0.01, e.along);
  const bool before = along < 0;
  const PlanPoint from = positionOn(e, before ? 0 : e.along);
  const PlanPoint towards = positionOn(e, before ? step : e.along - step);
  if (step == 0) return from;
  const double beyond = before ? -along : along - e.along;
  return {from.north + (from.north - towards.north) / step * beyond,
          from.east + (from.east - towards.east) / step * beyond};
}
