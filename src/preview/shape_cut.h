// Shapes cut to a box before paths are built of them, so that no shape's size sets the work.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "preview/drawing.h"

// The box a page's shapes are cut to: the page grown by its larger side on every side,
// so that what is cut off lies well beyond the page, however wide its stroke (strokes
// are drawn at most that wide).
Box cutBox(const Box& page);

// True when the box holds the other, non-empty box whole.
bool holds(const Box& outer, const Box& inner);

// The part of the segment from `a` to `b` that lies in the box, as the parameters of its
// ends (0 at `a`, 1 at `b`); none when the segment misses the box.
std::optional<std::pair<double, double>> clipSegment(Point a, Point b, const Box& box);

// The point at parameter t of the segment from `a` to `b`.
inline Point pointAlong(Point a, Point b, double t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The arcs of a circle that pass through the box, each as a run of points whose chords
// lie within `tolerance` of the circle, at most 4096 chords an arc; none when the circle
// misses the box or runs round it. The runs may reach a little beyond the box: a path
// built of them is cut to it again.
std::vector<std::vector<Point>> circleArcsIn(const CircleShape& circle, const Box& box,
                                             double tolerance);
