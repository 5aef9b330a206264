// The drawing a script makes: layers, styles, line types and shapes, in millimetres.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A point of the drawing.
struct Point {
  double x = 0;
  double y = 0;
};

// An upright rectangle of the drawing; `empty` until a point is added.
struct Box {
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;
  bool empty = true;
};

// A layer: its name as first written, its colour number (1 to 255) and its line type.
struct Layer {
  std::string name;
  int colour = 7;
  std::string linetype = "CONTINUOUS";
};

// A text style as the STYLE command leaves it. A height of 0 makes the TEXT command
// ask for the height of each text.
struct TextStyle {
  std::string name;
  std::string font = "txt";
  std::string bigFont;  // empty when the style has none
  double height = 0;
  double widthFactor = 1;
  double obliqueAngle = 0;
  bool backwards = false;
  bool upsideDown = false;
};

// A LINE segment. The LINE command makes one for every point after the first; each but
// the first of them is `continued`: it goes on from where the one before it ends.
struct LineShape {
  Point from;
  Point to;
  bool continued = false;
};

// A polyline vertex with the widths of the segment that starts at it.
struct PolylineVertex {
  Point at;
  double startWidth = 0;
  double endWidth = 0;
};

// A polyline of at least two vertices.
struct PolylineShape {
  std::vector<PolylineVertex> vertices;
};

// A circle.
struct CircleShape {
  Point centre;
  double radius = 0;
};

// Where a text stands relative to its point: the TEXT command's justifications.
enum class Justification {
  Left,  // the start point of a text with no justification
  Center,
  Right,
  Middle,
  TopLeft,
  TopCenter,
  TopRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};

// A text with the properties it takes from its style when it is drawn. `rotation` is
// in degrees, counterclockwise; `text` keeps every blank of the answer.
struct TextShape {
  Point at;
  Justification justification = Justification::Left;
  double height = 0;
  double rotation = 0;
  std::string style;
  double widthFactor = 1;
  double obliqueAngle = 0;
  bool backwards = false;
  bool upsideDown = false;
  std::string text;
};

// One drawn element: its geometry, the layer it lies on and its own line type ("BYLAYER"
// unless the script set one before drawing it).
struct Shape {
  std::variant<LineShape, PolylineShape, CircleShape, TextShape> geometry;
  std::string layer;
  std::string linetype = "BYLAYER";
};

// The lower left and upper right corners set by LIMITS.
struct Limits {
  Point lower;
  Point upper;
};

// Where a script that does not end with `zoom a` ends: its last line, and the command
// it ends inside or, when it ends between commands, its last command and that
// command's line (none for a script with no command).
struct ScriptEnd {
  int lastLine = 0;
  bool insideCommand = false;
  std::string command;
  int commandLine = 0;
};

// Everything a script draws. `linetypes` lists the line types the script set, upper
// case, in the order of their first use; `ltscale` is the last LTSCALE, which scales
// every dash pattern.
struct Drawing {
  std::vector<Layer> layers;
  std::vector<TextStyle> styles;
  std::vector<std::string> linetypes;
  std::vector<Shape> shapes;
  std::optional<Limits> limits;
  double ltscale = 1;
  std::optional<ScriptEnd> incomplete;  // none when the script ends with zoom a
};

// The layer of that name, compared without case; null when there is none.
const Layer* findLayer(const Drawing& drawing, std::string_view name);

// The line type a shape is drawn with: its own, or its layer's for BYLAYER and BYBLOCK.
std::string effectiveLinetype(const Drawing& drawing, const Shape& shape);

// Grows a box to hold a point.
void addPoint(Box& box, Point point);

// The box of a shape's geometry: line ends, polyline vertices (without their width),
// a circle's square, a text's point alone.
Box shapeBox(const Shape& shape);

// The box of every shape and of the limits.
Box drawingBox(const Drawing& drawing);

// Text compared without case, as the CAD program compares names and options.
inline bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The letters of the C locale, as tolower takes them, without a call for each.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The text in upper case.
std::string upperCase(std::string_view text);

// The hash and the comparison of names that sameName takes as equal, for maps of layers
// and styles by name.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    std::size_t hash = 14695981039346656037ull;
    for (char c : name) {
      hash ^= static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      hash *= 1099511628211ull;
    }
    return hash;
  }
};
struct NameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return sameName(a, b); }
};

// The indices of the shapes on each layer, in the order of drawing.layers and, on each
// layer, of drawing.shapes: the shapes grouped by layer once, for the writers that draw
// layer by layer. A shape on a layer the drawing lacks is on none.
std::vector<std::vector<std::size_t>> shapesByLayer(const Drawing& drawing);

// The line type a shape on that layer is drawn with: its own, or the layer's for
// BYLAYER; CONTINUOUS for BYBLOCK or without the layer.
std::string effectiveLinetype(const Shape& shape, const Layer* layer);
