// The levels along an alignment: the vertical design of PVIs and curves, and a sampled ground line.
#include "table/vertical_profile.h"

#include <algorithm>
#include <cmath>

#include "table/table_error.h"

namespace {

// PVIs closer than this would share a station row.
constexpr double kPviSpacing = 0.005;
// PVIs closer than kPviSpacing are one when their levels differ by less.
constexpr double kMergedLevels = 0.05;

// Formats with three decimals, for levels and stations and also for grades in percent: a grade of
// 0.0125 passed in as 1.25 reads "1.250".
std::string metres(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", x);
  return text;
}

// The circle of radius r tangent to both grades of the point: its ends where
// it touches them, and its centre.
void fitCircle(VerticalPoint& p) {
  // The sign of the radius is dropped here; whether the curve is a crest or a sag follows from the
  // grades alone.
  const long double r = std::fabs(p.radius);
  if (r == 0) refuse(p.where + ": the circular curve has no radius");
  // Grades are rise over run, so the angles come from their arctangents, and the circle turns
  // through the difference of the two.
  const long double in = std::atan(static_cast<long double>(p.gradeIn));
  const long double out = std::atan(static_cast<long double>(p.gradeOut));
  const long double turn = std::fabs(in - out);
  p.crest = p.gradeOut < p.gradeIn;
  // Along each tangent from the PVI to where the circle touches it.
  const long double tangent = r * std::tan(turn / 2);
  // For a radius of 1000 between grades of +0.03 and -0.03 the tangent is 30 m, so the curve
  // starts 29.987 m before the PVI and 0.900 m below it. The centre then falls at the PVI's
  // station, 1000.450 m below it, and the top of the circle passes 0.450 m under the PVI.
  const long double startStation = p.station - tangent * std::cos(in);
  const long double startLevel = p.elevation - tangent * std::sin(in);
  p.curveStart = static_cast<double>(startStation);
  p.curveEnd = static_cast<double>(p.station + tangent * std::cos(out));
  // The centre lies off the start, square to the first tangent: below it on
  // a crest, above it in a sag.
  const long double side = p.crest ? 1 : -1;
  p.centreStation = static_cast<double>(startStation + side * r * std::sin(in));
  p.centreLevel = static_cast<double>(startLevel - side * r * std::cos(in));
  // A stated length only checks the radius and never shapes the curve. It may differ from the arc
  // by 1 % plus a millimetre: about 0.601 m for an arc of 59.982 m.
  if (p.circularLength) {
    const long double arc = r * turn;
    if (std::fabs(*p.circularLength - arc) > 0.01L * arc + 0.001L) {
      refuse(p.where + ": the circular curve's length " + metres(*p.circularLength) +
             " is not its arc's " + metres(static_cast<double>(arc)) + " (radius " +
             metres(static_cast<double>(r)) + " between grades of " + metres(p.gradeIn * 100) +
             " % and " + metres(p.gradeOut * 100) + " %)");
    }
  }
}

// Needs the grades and curve ends that verticalProfile fills in, and a station within the curve;
// designLevel checks the latter before calling.
double curveLevel(const VerticalPoint& p, double station) {
  switch (p.kind) {
    case VerticalKind::kPvi:
      break;
    case VerticalKind::kParabola: {
      // The grade runs evenly from gradeIn at the start to gradeOut at the end. With a length of
      // 100 between +0.02 and -0.02, the middle lies 0.5 below the PVI. The division is sound
      // because verticalProfile turns a curve of length zero into a plain PVI.
      const long double x = station - p.curveStart;
      const long double startLevel = p.elevation - p.gradeIn * (p.station - p.curveStart);
      return static_cast<double>(startLevel + p.gradeIn * x +
                                 (p.gradeOut - p.gradeIn) / (2 * p.length) * x * x);
    }
    case VerticalKind::kUnsymParabola: {
      // Two parabolas that meet under the PVI with a common tangent; e is
      // how far the curve passes below (or above) the PVI.
      const long double in = p.lengthIn;
      const long double out = p.lengthOut;
      // Lengths of 40 and 60 between grades of +0.02 and -0.03 give e = -0.6: the curve passes 0.6
      // below the PVI.
      const long double e = (p.gradeOut - p.gradeIn) * in * out / (2 * (in + out));
      // At the PVI itself the first half answers unless it has no length, as it would then divide
      // by zero; the second half takes over.
      if (station < p.station || (station == p.station && in > 0)) {
        const long double x = station - p.curveStart;
        const long double startLevel = p.elevation - p.gradeIn * in;
        return static_cast<double>(startLevel + p.gradeIn * x + e / (in * in) * x * x);
      }
      // The second half is measured backwards from the curve's end, hence the minus before
      // gradeOut.
      const long double x = p.curveEnd - station;
      const long double endLevel = p.elevation + p.gradeOut * out;
      return static_cast<double>(endLevel - p.gradeOut * x + e / (out * out) * x * x);
    }
    case VerticalKind::kCircular: {
      const long double r = std::fabs(p.radius);
      const long double d = station - p.centreStation;
      // The floor of zero keeps rounding from putting a negative number under the root, which
      // would give NaN.
      const long double rise = std::sqrt(std::max(0.0L, r * r - d * d));
      return static_cast<double>(p.crest ? p.centreLevel + rise : p.centreLevel - rise);
    }
  }
  return p.elevation + p.gradeIn * (station - p.station);
}

}  // namespace

// The steps depend on their order: merge near-duplicates, check the stations, derive grades and
// fit curves, then settle overlaps between neighbours.
VerticalProfile verticalProfile(std::vector<VerticalPoint> points) {
  // What an export rounds apart: two PVIs a few millimetres apart at one level.
  std::vector<std::string> warnings;
  // After a merge i stays put, since the erase moves the next point into its place to be compared
  // with the same kept point.
  for (std::size_t i = 1; i < points.size();) {
    VerticalPoint& b = points[i - 1];
    const VerticalPoint& p = points[i];
    const bool close = std::fabs(p.station - b.station) < kPviSpacing;
    // Two curves are never merged; standing this close, they are refused by the station check
    // below.
    const bool oneCurve = b.kind == VerticalKind::kPvi || p.kind == VerticalKind::kPvi;
    // Levels written to the millimetre are compared as written: 0.05 apart is not less.
    const bool level = std::fabs(p.elevation - b.elevation) < kMergedLevels - 1e-9;
    if (!close || !oneCurve || !level) {
      ++i;
      continue;
    }
    warnings.push_back(p.where + ": it stands " + metres(p.station - b.station) +
                       " m from the PVI before it (" + b.where +
                       "); the two are taken as one at " + metres(b.station) + ", level " +
                       metres(b.elevation) + " (the other's " + metres(p.elevation) + ")");
    // A plain PVI takes over the curve of the point merged into it but keeps its own place,
    // station and level. If the kept point has the curve already, the other is simply dropped.
    if (b.kind == VerticalKind::kPvi) {
      const VerticalPoint kept = b;
      b = p;
      b.where = kept.where;
      b.station = kept.station;
      b.elevation = kept.elevation;
    }
    points.erase(points.begin() + static_cast<long>(i));
  }
  // Counted after merging, which can leave a single point of two.
  if (points.size() < 2) {
    refuse((points.empty() ? std::string("the vertical design") : points[0].where) +
           ": the vertical design needs two PVIs at least, for a grade");
  }
  // This spacing also keeps the grade divisions below from dividing by zero.
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i].station - points[i - 1].station < kPviSpacing) {
      refuse(points[i].where + ": its station " + metres(points[i].station) +
             " does not come after the station " + metres(points[i - 1].station) +
             " of the point before it");
    }
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    VerticalPoint& p = points[i];
    if (i > 0) {
      const VerticalPoint& b = points[i - 1];
      p.gradeIn = (p.elevation - b.elevation) / (p.station - b.station);
    }
    if (i + 1 < points.size()) {
      const VerticalPoint& a = points[i + 1];
      p.gradeOut = (a.elevation - p.elevation) / (a.station - p.station);
    }
    // The end points have one grade only and use it on both sides, so the design runs on straight
    // beyond them.
    if (i == 0) p.gradeIn = p.gradeOut;
    if (i + 1 == points.size()) p.gradeOut = p.gradeIn;
    if (p.length < 0 || p.lengthIn < 0 || p.lengthOut < 0) {
      refuse(p.where + ": a curve length is negative");
    }
    // A plain PVI is a curve of no extent, which lets the overlap check treat all points alike.
    p.curveStart = p.station;
    p.curveEnd = p.station;
    switch (p.kind) {
      case VerticalKind::kPvi:
        break;
      case VerticalKind::kParabola:
        p.curveStart = p.station - p.length / 2;
        p.curveEnd = p.station + p.length / 2;
        if (p.length == 0) p.kind = VerticalKind::kPvi;
        break;
      case VerticalKind::kUnsymParabola:
        p.curveStart = p.station - p.lengthIn;
        p.curveEnd = p.station + p.lengthOut;
        if (p.lengthIn + p.lengthOut == 0) p.kind = VerticalKind::kPvi;
        break;
      case VerticalKind::kCircular:
        if (p.gradeIn == p.gradeOut) {
          p.kind = VerticalKind::kPvi;  // no change of grade: nothing to round
        } else {
          fitCircle(p);
        }
        break;
    }
    // Tested after the switch, so that an end point whose curve came down to a plain PVI is
    // accepted.
    if (p.kind != VerticalKind::kPvi && (i == 0 || i + 1 == points.size())) {
      refuse(p.where + ": a curve at the " + (i == 0 ? "first" : "last") +
             " point of the vertical design has no grade on its " + (i == 0 ? "near" : "far") +
             " side");
    }
  }
  // The reach decides which curve answers for a station; curveStart and curveEnd stay as computed,
  // because curveLevel measures from them.
  for (VerticalPoint& p : points) {
    p.reachStart = p.curveStart;
    p.reachEnd = p.curveEnd;
  }
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double overlap = points[i - 1].curveEnd - points[i].curveStart;
    if (overlap <= 1e-6) continue;
    // Curves that touch but overlap after the file's rounding.
    if (overlap < kPviSpacing - 1e-9) {
      // A curve ending at 120.003 and one starting at 120.000 both get the limit 120.0015.
      const double middle = (points[i - 1].curveEnd + points[i].curveStart) / 2;
      points[i - 1].reachEnd = middle;
      points[i].reachStart = middle;
      continue;
    }
    refuse(points[i].where + ": its curve starts at " + metres(points[i].curveStart) +
           ", before the curve or point before it ends at " + metres(points[i - 1].curveEnd));
  }
  return VerticalProfile{std::move(points), std::move(warnings)};
}

double designLevel(const VerticalProfile& profile, double station) {
  const std::vector<VerticalPoint>& points = profile.points;
  // The last point at or before the station (the first when it lies before all).
  const auto after =
      std::upper_bound(points.begin(), points.end(), station,
                       [](double s, const VerticalPoint& p) { return s < p.station; });
  // Only this point's curve or the next one's can hold the station. With PVIs at 0, 100 and 200
  // and a curve of 60 on the second, station 80 finds the first point, but the next one's reach of
  // 70 to 130 holds it.
  const std::size_t i = after == points.begin() ? 0 : after - points.begin() - 1;
  const VerticalPoint& p = points[i];
  if (p.kind != VerticalKind::kPvi && station >= p.reachStart && station <= p.reachEnd) {
    return curveLevel(p, station);
  }
  if (i + 1 < points.size()) {
    const VerticalPoint& n = points[i + 1];
    if (n.kind != VerticalKind::kPvi && station >= n.reachStart && station <= n.reachEnd) {
      return curveLevel(n, station);
    }
  }
  const long double grade = station < p.station ? p.gradeIn : p.gradeOut;
  return static_cast<double>(p.elevation + grade * (station - p.station));
}

// Interpolates between the neighbouring points, which must be in station order; nothing is
// returned for an empty line, beyond its ends or inside a gap.
std::optional<double> groundLevel(const GroundLine& ground, double station) {
  constexpr double kReach = 0.001;
  const std::vector<StationLevel>& points = ground.points;
  if (points.empty()) return std::nullopt;
  if (station < points.front().station - kReach || station > points.back().station + kReach) {
    return std::nullopt;
  }
  // Stations up to a millimetre outside take the end's level. These returns also leave a point on
  // both sides for the search below.
  if (station <= points.front().station) return points.front().level;
  if (station >= points.back().station) return points.back().level;
  // The edges of a gap, with a millimetre inside them, still have ground.
  for (const auto& [from, to] : ground.gaps) {
    if (station > from + kReach && station < to - kReach) return std::nullopt;
  }
  const auto after =
      std::upper_bound(points.begin(), points.end(), station,
                       [](double s, const StationLevel& p) { return s < p.station; });
  const StationLevel& b = *(after - 1);
  const StationLevel& a = *after;
  // The search gives b.station <= station < a.station, so the divisor is above zero. Halfway
  // between levels 5 and 7, t is 0.5 and the result 6.
  const long double t = (station - b.station) / static_cast<long double>(a.station - b.station);
  return static_cast<double>(b.level + t * (a.level - b.level));
}
