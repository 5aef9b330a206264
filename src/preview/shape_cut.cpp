// Segments clipped to a box and circles reduced to the arcs that cross it.
#include "preview/shape_cut.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// A page from 0,0 to 100,50 has a margin of 100 and gives the box from -100,-100 to 200,150.
Box cutBox(const Box& page) {
  const double margin = std::max(page.maxX - page.minX, page.maxY - page.minY);
  return {page.minX - margin, page.minY - margin, page.maxX + margin, page.maxY + margin, false};
}

// Shared edges count as held, so a box holds itself unless it is empty.
bool holds(const Box& outer, const Box& inner) {
  return !inner.empty && inner.minX >= outer.minX && inner.maxX <= outer.maxX &&
         inner.minY >= outer.minY && inner.maxY <= outer.maxY;
}

std::optional<std::pair<double, double>> clipSegment(Point a, Point b, const Box& box) {
  // Liang and Barsky: the segment's parameter range narrowed by each side in turn.
  double from = 0, to = 1;
  // `p` is the segment's movement towards the outside of a side and `q` the room from `a` to that
  // side. A negative p enters there and raises `from`, a positive one leaves and lowers `to`, and
  // at zero the segment runs parallel and is kept only if q is not negative.
  const auto side = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > to) return false;
      from = std::max(from, r);
    } else {
      if (r < from) return false;
      to = std::min(to, r);
    }
    return true;
  };
  const double dx = b.x - a.x, dy = b.y - a.y;
  // From (-100,25) to (200,25) in a box 100 wide at x 0, the left side gives -100/-300, so from =
  // 1/3, and the right side 200/300, so to = 2/3. A segment that only touches a corner is kept
  // with from equal to to.
  if (side(-dx, a.x - box.minX) && side(dx, box.maxX - a.x) && side(-dy, a.y - box.minY) &&
      side(dy, box.maxY - a.y)) {
    return std::pair{from, to};
  }
  return std::nullopt;
}

std::vector<std::vector<Point>> circleArcsIn(const CircleShape& circle, const Box& box,
                                             double tolerance) {
  constexpr double kTurn = 2 * std::numbers::pi;
  const double cx = circle.centre.x, cy = circle.centre.y, r = circle.radius;
  // The circle misses the box when it runs inside the box's nearest point or beyond its
  // farthest corner.
  const double nearest = std::hypot(std::clamp(cx, box.minX, box.maxX) - cx,
                                    std::clamp(cy, box.minY, box.maxY) - cy);
  const double farthest = std::hypot(std::max(std::fabs(cx - box.minX), std::fabs(cx - box.maxX)),
                                     std::max(std::fabs(cy - box.minY), std::fabs(cy - box.maxY)));
  if (r < nearest || r > farthest) return {};
  // Where the circle crosses the lines of the box's sides.
  std::vector<double> angles;
  // fmod keeps the sign, so negative angles are moved up by a turn to make the sorted order follow
  // the rim.
  const auto add = [&](double angle) {
    angle = std::fmod(angle, kTurn);
    angles.push_back(angle < 0 ? angle + kTurn : angle);
  };
  for (const double x : {box.minX, box.maxX}) {
    const double c = (x - cx) / r;
    if (c < -1 || c > 1) continue;
    add(std::acos(c));
    add(-std::acos(c));
  }
  for (const double y : {box.minY, box.maxY}) {
    const double c = (y - cy) / r;
    if (c < -1 || c > 1) continue;
    add(std::asin(c));
    add(std::numbers::pi - std::asin(c));
  }
  std::sort(angles.begin(), angles.end());
  // With no crossing the rim lies wholly on one side of each line, and one span from 0 round to 0
  // stands for the whole circle.
  if (angles.empty()) angles.push_back(0);
  angles.push_back(angles.front() + kTurn);
  // A chord over the angle s strays r * (1 - cos(s / 2)) from its arc; solved for s with radius 25
  // and tolerance 0.01 this gives about 0.0566, or 56 chords for a half circle.
  const double step = r > tolerance ? 2 * std::acos(1 - tolerance / r) : kTurn;
  std::vector<std::vector<Point>> arcs;
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    const double from = angles[i], span = angles[i + 1] - angles[i];
    // Equal angles, as where the circle passes through a corner, leave an empty span.
    if (!(span > 0)) continue;
    // No side's line is crossed between neighbouring angles, so the middle point decides for the
    // whole span.
    const double middle = from + span / 2;
    const Point m{cx + r * std::cos(middle), cy + r * std::sin(middle)};
    if (m.x < box.minX || m.x > box.maxX || m.y < box.minY || m.y > box.maxY) continue;
    // For a huge radius the step can round to 0 and the quotient become infinite; the clamp brings
    // it to 4096 before the conversion to int.
    const int chords = static_cast<int>(std::clamp(std::ceil(span / step), 1.0, 4096.0));
    std::vector<Point> arc;
    for (int k = 0; k <= chords; ++k) {
      const double t = from + span * k / chords;
      arc.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    arcs.push_back(std::move(arc));
  }
  return arcs;
}
