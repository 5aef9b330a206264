// Look-ups and extents of the drawing.
#include "preview/drawing.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

// Answers questions about a finished drawing without changing it: which layer a name means, which
// line type a shape gets, which shapes lie on a layer and how far the geometry reaches. Names go
// through the same case-blind comparison in the single look-up and in the grouping, and the first
// layer of a name wins in both. Extents are built by growing an empty box point by point, from
// shape to drawing. The layer pointer returned here points into the drawing and lasts only while
// its layer list is unchanged.
const Layer* findLayer(const Drawing& drawing, std::string_view name) {
  for (const Layer& layer : drawing.layers) {
    if (sameName(layer.name, name)) return &layer;
  }
  return nullptr;
}

std::string effectiveLinetype(const Drawing& drawing, const Shape& shape) {
  return effectiveLinetype(shape, findLayer(drawing, shape.layer));
}

std::string effectiveLinetype(const Shape& shape, const Layer* layer) {
  // The two special names are matched exactly, so they must be in upper case.
  if (shape.linetype != "BYLAYER" && shape.linetype != "BYBLOCK") return shape.linetype;
  if (shape.linetype == "BYLAYER" && layer != nullptr) return upperCase(layer->linetype);
  return "CONTINUOUS";
}

std::vector<std::vector<std::size_t>> shapesByLayer(const Drawing& drawing) {
  std::unordered_map<std::string_view, std::size_t, NameHash, NameEqual> index;
  // The keys are views of the layers' own names, so no text is copied. emplace ignores a name
  // already present, which keeps the first layer of that name.
  for (std::size_t i = 0; i < drawing.layers.size(); ++i) index.emplace(drawing.layers[i].name, i);
  std::vector<std::vector<std::size_t>> groups(drawing.layers.size());
  for (std::size_t i = 0; i < drawing.shapes.size(); ++i) {
    const auto found = index.find(std::string_view(drawing.shapes[i].layer));
    if (found != index.end()) groups[found->second].push_back(i);
  }
  return groups;
}

void addPoint(Box& box, Point point) {
  // The first point replaces the zeros of a new box; taking minima against them would pull the
  // origin into every box.
  if (box.empty) {
    box = {point.x, point.y, point.x, point.y, false};
    return;
  }
  box.minX = std::min(box.minX, point.x);
  box.minY = std::min(box.minY, point.y);
  box.maxX = std::max(box.maxX, point.x);
  box.maxY = std::max(box.maxY, point.y);
}

Box shapeBox(const Shape& shape) {
  Box box;
  if (const auto* line = std::get_if<LineShape>(&shape.geometry)) {
    addPoint(box, line->from);
    addPoint(box, line->to);
  } else if (const auto* polyline = std::get_if<PolylineShape>(&shape.geometry)) {
    for (const PolylineVertex& vertex : polyline->vertices) addPoint(box, vertex.at);
  } else if (const auto* circle = std::get_if<CircleShape>(&shape.geometry)) {
    addPoint(box, {circle->centre.x - circle->radius, circle->centre.y - circle->radius});
    addPoint(box, {circle->centre.x + circle->radius, circle->centre.y + circle->radius});
  } else if (const auto* text = std::get_if<TextShape>(&shape.geometry)) {
    addPoint(box, text->at);
  }
  return box;
}

Box drawingBox(const Drawing& drawing) {
  Box box;
  if (drawing.limits) {
    addPoint(box, drawing.limits->lower);
    addPoint(box, drawing.limits->upper);
  }
  for (const Shape& shape : drawing.shapes) {
    const Box part = shapeBox(shape);
    // An empty box still holds zeros as corners, which would stretch the result to the origin.
    if (part.empty) continue;
    addPoint(box, {part.minX, part.minY});
    addPoint(box, {part.maxX, part.maxY});
  }
  return box;
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  // toupper is undefined for negative values, which a signed char above 127 would give.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}
