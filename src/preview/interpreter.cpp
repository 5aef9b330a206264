// The command interpreter: each command's prompts in the order the CAD program asks them.
#include "preview/interpreter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "preview/answer_reader.h"
#include "preview/linetypes.h"
#include "preview/preview_error.h"
#include "preview/script_values.h"

namespace {

// The longest text the preview draws, and the longest layer or style name it takes,
// as the CAD program takes names.
constexpr std::size_t kLongestText = 4000;
constexpr std::size_t kLongestName = 255;

// The CAD program's state while it reads a script.
struct Session {
  AnswerReader reader;
  Drawing drawing;
  std::string layer = "0";
  std::string linetype = "BYLAYER";
  std::string style = "STANDARD";
  double polylineWidth = 0;
  double circleRadius = 1;
  double textHeight = 2.5;
  double textRotation = 0;
  Point lastPoint;
  std::string_view command;  // the command being answered, for messages
  int commandLine = 0;
  bool zoomAll = false;  // the last command was zoom a
  const ShapeFilter* keep = nullptr;
  std::vector<Point> points;  // the points of the line being read quickly
  std::string_view justificationText;  // the last justification read quickly, and its value
  Justification justification = Justification::Left;
  // The layers and styles of the drawing by name.
  std::unordered_map<std::string, std::size_t, NameHash, NameEqual> layerIndex;
  std::unordered_map<std::string, std::size_t, NameHash, NameEqual> styleIndex;
  Box extent;  // of the shapes kept and the limits, with the reach of widths and texts
};

// Thrown when the script ends while a command still waits for an answer: the script
// was cut off there, and what it drew so far stands.
struct EndedInsideCommand {};

// True when the answer runs to the end of the script, with no blank or line end after
// it: the script was cut off inside it, as a stopped run or a full disk leaves it.
bool isCutOff(const Session& s, std::string_view answer) {
  const std::string_view script = s.reader.script;
  return answer.data() + answer.size() == script.data() + script.size();
}

// An answer the command cannot take stops the reading with an error naming its line;
// one the script was cut off inside ends the command as the script's end does.
[[noreturn]] void failAnswer(const Session& s, const AnswerView& answer, const std::string& what) {
  if (isCutOff(s, answer.text)) throw EndedInsideCommand{};
  failAt(answer.line, std::string(s.command) + ": " + what);
}

// Stops the reading when the script ends while the current command still waits for
// an answer.
void checkNotEnded(const Session& s) {
  if (scriptEnded(s.reader)) throw EndedInsideCommand{};
}

// The answer to the next prompt of the current command.
AnswerView ask(Session& s) {
  checkNotEnded(s);
  return nextAnswerView(s.reader);
}

// The answer to a text prompt: the rest of its line.
AnswerView askText(Session& s) {
  checkNotEnded(s);
  return lineAnswerView(s.reader);
}

// True when the answer picks the option: a prefix of its full word, at least as long
// as its short form, in any case.
bool isOption(const AnswerView& answer, std::string_view shortForm, std::string_view word) {
  return answer.text.size() >= shortForm.size() && answer.text.size() <= word.size() &&
         sameName(answer.text, word.substr(0, answer.text.size()));
}

// The answer in quotes for a message: its first 80 characters and its length when it
// is longer. Built by appending: g++ 12 -O3 warns falsely (-Wrestrict) at a literal + a
// temporary string.
std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 80;
  std::string quoted(1, '\'');
  quoted += text.substr(0, kShown);
  if (text.size() > kShown) {
    quoted += "...' (";
    quoted += std::to_string(text.size());
    quoted += " characters)";
    return quoted;
  }
  quoted += '\'';
  return quoted;
}

double numberAnswer(const Session& s, const AnswerView& answer, const char* what) {
  const std::optional<double> value = numberOf(answer.text);
  if (!value) failAnswer(s, answer, "cannot read " + quoted(answer.text) + " as " + what);
  return *value;
}

bool isFinite(Point point) { return std::isfinite(point.x) && std::isfinite(point.y); }

Point pointAnswer(Session& s, const AnswerView& answer) {
  const std::optional<Point> point = pointOf(answer.text, s.lastPoint);
  if (!point) failAnswer(s, answer, "cannot read " + quoted(answer.text) + " as a point");
  if (!isFinite(*point)) {
    failAnswer(s, answer, quoted(answer.text) + " gives a point beyond the range of numbers");
  }
  s.lastPoint = *point;
  return *point;
}

bool yesNoAnswer(const Session& s, const AnswerView& answer) {
  if (answer.text.empty() || isOption(answer, "n", "no")) return false;
  if (isOption(answer, "y", "yes")) return true;
  failAnswer(s, answer, quoted(answer.text) + " is neither yes nor no");
}

// How far a text's glyphs may reach from its point: four heights a character along it
// (the widest glyph and its spacing are less), its slant and its height across.
double textReach(const TextShape& text) {
  const double along = std::fabs(text.widthFactor) * 4 * (static_cast<double>(text.text.size()) + 1);
  const double slant = std::fabs(std::tan(text.obliqueAngle * std::numbers::pi / 180));
  return text.height * (along + slant + 2);
}

// Grows the extent by a box and its reach beyond it, and stops the reading when the
// extent's sides, which the writers work out, would not be finite numbers.
void growExtent(Session& s, Box box, double reach) {
  if (box.empty) return;
  addPoint(s.extent, {box.minX - reach, box.minY - reach});
  addPoint(s.extent, {box.maxX + reach, box.maxY + reach});
  const double width = s.extent.maxX - s.extent.minX, height = s.extent.maxY - s.extent.minY;
  if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(reach)) {
    failAt(s.commandLine,
           std::string(s.command) + ": this takes the drawing beyond the range of numbers");
  }
}

void addShape(Session& s, decltype(Shape::geometry) geometry) {
  Shape shape{std::move(geometry), s.layer, s.linetype};
  if (s.keep != nullptr && !s.keep->keep(shape)) return;
  double reach = 0;
  if (const auto* polyline = std::get_if<PolylineShape>(&shape.geometry)) {
    for (const PolylineVertex& v : polyline->vertices) {
      reach = std::max({reach, v.startWidth, v.endWidth});
    }
  } else if (const auto* text = std::get_if<TextShape>(&shape.geometry)) {
    reach = textReach(*text);
  }
  growExtent(s, shapeBox(shape), reach);
  s.drawing.shapes.push_back(std::move(shape));
}

// True when the reading keeps a text, or the lines of a LINE command, whose first point
// has this y: asked before the shape is made, as most shapes of a long script may be
// left out.
bool keepsFirst(const Session& s, double first) {
  return s.keep == nullptr || s.keep->keepFirst(first);
}

Layer* layerNamed(Session& s, std::string_view name) {
  const auto found = s.layerIndex.find(name);
  return found == s.layerIndex.end() ? nullptr : &s.drawing.layers[found->second];
}

// The layer of that name, made with colour 7 and CONTINUOUS when there is none.
Layer& madeLayer(Session& s, const AnswerView& answer, std::string_view name) {
  if (name.empty()) failAnswer(s, answer, "a layer needs a name");
  if (Layer* layer = layerNamed(s, name)) return *layer;
  if (name.size() > kLongestName) {
    failAnswer(s, answer, "a layer name of " + std::to_string(name.size()) +
                              " characters is longer than the " + std::to_string(kLongestName) +
                              " the CAD program takes");
  }
  s.layerIndex.emplace(std::string(name), s.drawing.layers.size());
  s.drawing.layers.push_back({std::string(name), 7, "CONTINUOUS"});
  return s.drawing.layers.back();
}

Layer& existingLayer(Session& s, const AnswerView& answer, std::string_view name) {
  Layer* layer = layerNamed(s, name);
  if (layer == nullptr) failAnswer(s, answer, "there is no layer " + quoted(name));
  return *layer;
}

// The names of a "name,name" answer.
std::vector<std::string_view> namesOf(std::string_view text) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    names.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return names;
    start = comma + 1;
  }
}

int colourAnswer(const Session& s, const AnswerView& answer) {
  static const char* const names[] = {"red", "yellow", "green", "cyan", "blue", "magenta", "white"};
  for (int i = 0; i < 7; ++i) {
    if (sameName(answer.text, names[i])) return i + 1;
  }
  const std::optional<double> value = numberOf(answer.text);
  if (!value || *value != std::floor(*value) || *value < 1 || *value > 255) {
    failAnswer(s, answer, quoted(answer.text) + " is not a colour number from 1 to 255");
  }
  return static_cast<int>(*value);
}

// The canonical name of a line type the script may set; fails for one acad.lin lacks.
std::string linetypeAnswer(const Session& s, const AnswerView& answer) {
  if (sameName(answer.text, "bylayer") || sameName(answer.text, "byblock")) {
    return upperCase(answer.text);
  }
  const LinetypeDef* def = findLinetype(answer.text);
  if (def == nullptr) failAnswer(s, answer, "acad.lin has no line type " + quoted(answer.text));
  return std::string(def->name);
}

void layerCommand(Session& s) {
  for (;;) {
    const AnswerView option = ask(s);
    if (option.text.empty()) return;
    if (isOption(option, "n", "new")) {
      const AnswerView names = ask(s);
      for (const std::string_view name : namesOf(names.text)) madeLayer(s, names, name);
    } else if (isOption(option, "m", "make")) {
      const AnswerView name = ask(s);
      s.layer = madeLayer(s, name, name.text).name;
    } else if (isOption(option, "s", "set")) {
      const AnswerView name = ask(s);
      if (!name.text.empty()) s.layer = existingLayer(s, name, name.text).name;
    } else if (isOption(option, "c", "color")) {
      const int colour = colourAnswer(s, ask(s));
      const AnswerView names = ask(s);
      if (names.text.empty()) {
        existingLayer(s, names, s.layer).colour = colour;
      } else {
        for (const std::string_view name : namesOf(names.text)) {
          existingLayer(s, names, name).colour = colour;
        }
      }
    } else if (isOption(option, "l", "ltype")) {
      const AnswerView type = ask(s);
      const std::string linetype = linetypeAnswer(s, type);
      const AnswerView names = ask(s);
      if (names.text.empty()) {
        existingLayer(s, names, s.layer).linetype = linetype;
      } else {
        for (const std::string_view name : namesOf(names.text)) {
          existingLayer(s, names, name).linetype = linetype;
        }
      }
    } else {
      failAnswer(s, option, quoted(option.text) + " is not an option the preview knows");
    }
  }
}

void limitsCommand(Session& s) {
  const AnswerView lowerAnswer = ask(s);
  if (isOption(lowerAnswer, "on", "on") || isOption(lowerAnswer, "off", "off")) return;
  Limits limits = s.drawing.limits.value_or(Limits{{0, 0}, {420, 297}});
  if (!lowerAnswer.text.empty()) limits.lower = pointAnswer(s, lowerAnswer);
  const AnswerView upperAnswer = ask(s);
  if (!upperAnswer.text.empty()) limits.upper = pointAnswer(s, upperAnswer);
  Box box;
  addPoint(box, limits.lower);
  addPoint(box, limits.upper);
  growExtent(s, box, 0);
  s.drawing.limits = limits;
}

void zoomCommand(Session& s) {
  const AnswerView option = ask(s);
  if (isOption(option, "a", "all")) s.zoomAll = true;
  if (isOption(option, "a", "all") || isOption(option, "e", "extents")) return;
  failAnswer(s, option, quoted(option.text) + " is not a zoom the preview knows (a, e)");
}

void lineCommand(Session& s) {
  const AnswerView first = ask(s);
  if (first.text.empty()) failAnswer(s, first, "the preview does not go on from the last line");
  Point from = pointAnswer(s, first);
  const double firstY = from.y;
  std::optional<bool> kept;  // asked at the first segment
  for (;;) {
    const AnswerView next = ask(s);
    if (next.text.empty()) return;
    const Point to = pointAnswer(s, next);
    const bool continued = kept.has_value();
    if (!kept) kept = keepsFirst(s, firstY);
    if (*kept) addShape(s, LineShape{from, to, continued});
    from = to;
  }
}

void plineCommand(Session& s) {
  const AnswerView first = ask(s);
  PolylineShape polyline;
  polyline.vertices.push_back({pointAnswer(s, first), s.polylineWidth, s.polylineWidth});
  double startWidth = s.polylineWidth;  // of the next segment
  double endWidth = s.polylineWidth;
  for (;;) {
    const AnswerView next = ask(s);
    if (next.text.empty()) break;
    if (isOption(next, "w", "width")) {
      const AnswerView start = ask(s);
      if (!start.text.empty()) startWidth = numberAnswer(s, start, "a width");
      const AnswerView end = ask(s);
      endWidth = end.text.empty() ? startWidth : numberAnswer(s, end, "a width");
      if (startWidth < 0 || endWidth < 0) failAnswer(s, end, "a width cannot be negative");
      s.polylineWidth = endWidth;
      continue;
    }
    PolylineVertex& last = polyline.vertices.back();
    last.startWidth = startWidth;
    last.endWidth = endWidth;
    polyline.vertices.push_back({pointAnswer(s, next), endWidth, endWidth});
    startWidth = endWidth;
  }
  if (polyline.vertices.size() >= 2) addShape(s, std::move(polyline));
}

void circleCommand(Session& s) {
  const Point centre = pointAnswer(s, ask(s));
  const AnswerView radius = ask(s);
  double r = s.circleRadius;
  if (isOption(radius, "d", "diameter")) {
    r = numberAnswer(s, ask(s), "a diameter") / 2;
  } else if (!radius.text.empty()) {
    r = numberAnswer(s, radius, "a radius");
  }
  if (r <= 0) failAnswer(s, radius, "a circle needs a radius above 0");
  s.circleRadius = r;
  addShape(s, CircleShape{centre, r});
}

// A style with the CAD program's defaults: font txt, variable height, width factor 1.
TextStyle newStyle(const std::string& name) {
  TextStyle style;
  style.name = name;
  return style;
}

TextStyle* styleNamed(Session& s, std::string_view name) {
  const auto found = s.styleIndex.find(name);
  return found == s.styleIndex.end() ? nullptr : &s.drawing.styles[found->second];
}

void styleCommand(Session& s) {
  const AnswerView name = ask(s);
  if (name.text == "?") failAnswer(s, name, "the preview does not list styles");
  const std::string styleName = name.text.empty() ? s.style : std::string(name.text);
  if (styleName.size() > kLongestName) {
    failAnswer(s, name, "a style name of " + std::to_string(styleName.size()) +
                            " characters is longer than the " + std::to_string(kLongestName) +
                            " the CAD program takes");
  }
  const TextStyle* existing = styleNamed(s, styleName);
  TextStyle style = existing != nullptr ? *existing : newStyle(styleName);
  const AnswerView font = ask(s);
  if (!font.text.empty()) {
    const std::size_t comma = font.text.find(',');
    style.font = font.text.substr(0, comma);
    style.bigFont = comma == std::string_view::npos ? "" : font.text.substr(comma + 1);
  }
  const AnswerView height = ask(s);
  if (!height.text.empty()) style.height = numberAnswer(s, height, "a height");
  if (style.height < 0) failAnswer(s, height, "a height cannot be negative");
  const AnswerView width = ask(s);
  if (!width.text.empty()) style.widthFactor = numberAnswer(s, width, "a width factor");
  if (style.widthFactor <= 0) failAnswer(s, width, "a width factor must be above 0");
  const AnswerView oblique = ask(s);
  if (!oblique.text.empty()) style.obliqueAngle = numberAnswer(s, oblique, "an angle");
  style.backwards = yesNoAnswer(s, ask(s));
  style.upsideDown = yesNoAnswer(s, ask(s));
  // Only a font without a big font can be drawn vertically, so only then is the
  // vertical question asked: "romans" gets it, "romans,ghs" does not.
  if (style.bigFont.empty()) {
    const AnswerView vertical = ask(s);
    if (yesNoAnswer(s, vertical))
      failAnswer(s, vertical, "the preview does not draw vertical text");
  }
  if (TextStyle* old = styleNamed(s, styleName)) {
    *old = style;
  } else {
    s.styleIndex.emplace(style.name, s.drawing.styles.size());
    s.drawing.styles.push_back(style);
  }
  s.style = style.name;
}

std::optional<Justification> justificationOf(const AnswerView& answer) {
  static const struct {
    std::string_view shortForm;
    std::string_view word;
    Justification justification;
  } options[] = {
      {"l", "left", Justification::Left},        {"c", "center", Justification::Center},
      {"r", "right", Justification::Right},      {"m", "middle", Justification::Middle},
      {"tl", "tl", Justification::TopLeft},      {"tc", "tc", Justification::TopCenter},
      {"tr", "tr", Justification::TopRight},     {"ml", "ml", Justification::MiddleLeft},
      {"mc", "mc", Justification::MiddleCenter}, {"mr", "mr", Justification::MiddleRight},
      {"bl", "bl", Justification::BottomLeft},   {"bc", "bc", Justification::BottomCenter},
      {"br", "br", Justification::BottomRight},
  };
  for (const auto& option : options) {
    if (isOption(answer, option.shortForm, option.word)) return option.justification;
  }
  return std::nullopt;
}

void textCommand(Session& s) {
  AnswerView answer = ask(s);
  while (isOption(answer, "s", "style")) {
    const AnswerView name = ask(s);
    if (!name.text.empty()) {
      if (styleNamed(s, name.text) == nullptr) {
        failAnswer(s, name, "there is no text style " + quoted(name.text));
      }
      s.style = styleNamed(s, name.text)->name;
    }
    answer = ask(s);
  }
  Justification justification = Justification::Left;
  if (isOption(answer, "j", "justify")) {
    const AnswerView option = ask(s);
    const std::optional<Justification> picked = justificationOf(option);
    if (!picked) {
      failAnswer(s, option, quoted(option.text) + " is not a justification the preview knows");
    }
    justification = *picked;
    answer = ask(s);
  }
  if (answer.text.empty()) failAnswer(s, answer, "the preview does not go on below the last text");
  const Point at = pointAnswer(s, answer);
  const TextStyle* style = styleNamed(s, s.style);
  std::optional<TextStyle> standard;
  if (style == nullptr) style = &standard.emplace(newStyle(s.style));
  double height = style->height;
  if (height == 0) {
    const AnswerView heightAnswer = ask(s);
    if (!heightAnswer.text.empty()) s.textHeight = numberAnswer(s, heightAnswer, "a height");
    height = s.textHeight;
  }
  const AnswerView rotation = ask(s);
  if (!rotation.text.empty()) s.textRotation = numberAnswer(s, rotation, "an angle");
  const AnswerView text = askText(s);
  if (text.text.size() > kLongestText) {
    failAnswer(s, text, "a text of " + std::to_string(text.text.size()) +
                            " characters is longer than the " + std::to_string(kLongestText) +
                            " the preview draws");
  }
  if (text.text.empty() || !keepsFirst(s, at.y)) return;
  addShape(s, TextShape{at, justification, height, s.textRotation, style->name, style->widthFactor,
                        style->obliqueAngle, style->backwards, style->upsideDown, std::string(text.text)});
}

void linetypeCommand(Session& s) {
  for (;;) {
    const AnswerView option = ask(s);
    if (option.text.empty()) return;
    if (isOption(option, "l", "load")) {
      // What to load and the file to search: every line type of acad.lin counts as
      // loaded, so both answers are only taken.
      ask(s);
      ask(s);
    } else if (isOption(option, "s", "set")) {
      const AnswerView name = ask(s);
      if (name.text.empty()) continue;
      s.linetype = linetypeAnswer(s, name);
      if (s.linetype == "BYLAYER" || s.linetype == "BYBLOCK") continue;
      bool known = false;
      for (const std::string& used : s.drawing.linetypes) known = known || used == s.linetype;
      if (!known) s.drawing.linetypes.push_back(s.linetype);
    } else {
      failAnswer(s, option, quoted(option.text) + " is not an option the preview knows");
    }
  }
}

void ltscaleCommand(Session& s) {
  const AnswerView scale = ask(s);
  if (scale.text.empty()) return;
  const double value = numberAnswer(s, scale, "a scale");
  if (value <= 0) failAnswer(s, scale, "the line type scale must be above 0");
  // The longest dash of acad.lin is below 100 drawing units.
  if (!std::isfinite(value * 100)) {
    failAnswer(s, scale, "the line type scale " + quoted(scale.text) +
                             " takes the dashes beyond the range of numbers");
  }
  s.drawing.ltscale = value;
}

// The quick reading. Most lines of a long script are one of three: "layer s cross ",
// "line 325,419.6667 @.6666667<90 " and "text j mr 325,369.3333 90  206.94". Such a
// line is taken whole, in one pass over its characters, when it gives its command
// exactly the answers it reads here; then it does what the command does. Any other
// line, and one the command would stop at or read differently, is left to the
// command, which reads it from its start.

bool isAnswerEnd(char c) { return c == ' ' || c == '\r' || c == '\n'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Starts the command at the reader's position, as the command prompt does.
void startCommand(Session& s, std::string_view name) {
  s.command = name;
  s.commandLine = s.reader.line;
  s.zoomAll = false;
}

// Ends the quick reading of a line at its line end, at `p`.
void endQuickLine(Session& s, const char* p) {
  s.reader.position = static_cast<std::size_t>(p - s.reader.script.data());
  takeLineEnd(s.reader);
}

// "layer s NAME " and a line end, NAME an existing layer.
bool quickLayer(Session& s, const char* p, const char* end) {
  if (end - p < 8 || std::memcmp(p, "layer s ", 8) != 0) return false;
  p += 8;
  const char* name = p;
  while (p < end && !isAnswerEnd(*p)) ++p;
  if (p == name || p + 1 >= end || *p != ' ' || !isLineEnd(p[1])) return false;
  // Most of these set the layer already set, by the name it was made with.
  const std::string_view nameText(name, static_cast<std::size_t>(p - name));
  if (nameText != s.layer) {
    const Layer* layer = layerNamed(s, nameText);
    if (layer == nullptr) return false;
    s.layer = layer->name;
  }
  startCommand(s, "layer");
  endQuickLine(s, p + 1);
  return true;
}

// "line", points each followed by a blank, and a line end.
bool quickLine(Session& s, const char* p, const char* end) {
  if (end - p < 5 || std::memcmp(p, "line ", 5) != 0) return false;
  p += 5;
  s.points.clear();
  Point last = s.lastPoint;
  do {
    p = scanPoint(p, end, last, last);
    if (p == nullptr || end - p < 2 || *p != ' ' || !isFinite(last)) return false;
    s.points.push_back(last);
    ++p;
  } while (!isLineEnd(*p));
  startCommand(s, "line");
  s.lastPoint = last;
  if (s.points.size() > 1 && keepsFirst(s, s.points[0].y)) {
    for (std::size_t i = 1; i < s.points.size(); ++i) {
      addShape(s, LineShape{s.points[i - 1], s.points[i], i > 1});
    }
  }
  endQuickLine(s, p);
  return true;
}

// "text j J POINT ROTATION TEXT" and a line end, in a style of fixed height.
bool quickText(Session& s, const char* p, const char* end) {
  if (end - p < 7 || std::memcmp(p, "text j ", 7) != 0) return false;
  p += 7;
  const char* option = p;
  while (p < end && !isAnswerEnd(*p)) ++p;
  if (p == end || *p != ' ') return false;
  const std::string_view justificationText(option, static_cast<std::size_t>(p - option));
  if (justificationText != s.justificationText) {
    const std::optional<Justification> justification = justificationOf({justificationText, 0});
    if (!justification) return false;
    s.justificationText = justificationText;
    s.justification = *justification;
  }
  Point at;
  p = scanPoint(p + 1, end, s.lastPoint, at);
  if (p == nullptr || p == end || *p != ' ' || !isFinite(at)) return false;
  const TextStyle* style = styleNamed(s, s.style);
  if (style == nullptr || style->height == 0) return false;
  double rotation = 0;
  p = scanNumber(p + 1, end, rotation);
  if (p == nullptr || end - p < 2 || *p != ' ') return false;
  const char* text = ++p;
  while (p < end && !isLineEnd(*p)) ++p;
  if (static_cast<std::size_t>(p - text) > kLongestText) return false;
  startCommand(s, "text");
  s.lastPoint = at;
  s.textRotation = rotation;
  if (p > text && keepsFirst(s, at.y)) {
    addShape(s, TextShape{at, s.justification, style->height, rotation, style->name,
                          style->widthFactor, style->obliqueAngle, style->backwards,
                          style->upsideDown, std::string(text, p)});
  }
  if (p == end) {
    s.reader.position = s.reader.script.size();
  } else {
    endQuickLine(s, p);
  }
  return true;
}

// True when the line at the reader's position was read quickly.
bool quickReading(Session& s) {
  const char* const p = s.reader.script.data() + s.reader.position;
  const char* const end = s.reader.script.data() + s.reader.script.size();
  switch (*p) {
    case 'l':
      return quickLayer(s, p, end) || quickLine(s, p, end);
    case 't':
      return quickText(s, p, end);
    default:
      return false;
  }
}

// The number of the script's last line: the one after its last line end when
// something follows that.
int lastLineOf(std::string_view script) {
  AnswerReader reader;
  reader.script = script;
  int last = 0;
  while (!scriptEnded(reader)) {
    last = reader.line;
    lineAnswerView(reader);
  }
  return last;
}

}  // namespace

Drawing interpretScript(std::string_view script) { return interpretScript(script, nullptr); }

Drawing interpretScript(std::string_view script, const ShapeFilter* keep) {
  return interpretScript(script, keep, Reading::kQuick);
}

Drawing interpretScript(std::string_view script, const ShapeFilter* keep, Reading reading) {
  static const struct {
    std::string_view name;
    void (*run)(Session&);
  } commands[] = {
      {"layer", layerCommand},     {"limits", limitsCommand}, {"zoom", zoomCommand},
      {"line", lineCommand},       {"pline", plineCommand},   {"circle", circleCommand},
      {"style", styleCommand},     {"text", textCommand},     {"linetype", linetypeCommand},
      {"ltscale", ltscaleCommand},
  };
  Session s;
  s.keep = keep;
  s.reader.script = script;
  s.drawing.layers.push_back({"0", 7, "CONTINUOUS"});
  s.layerIndex.emplace("0", 0);
  s.drawing.styles.push_back(newStyle("STANDARD"));
  s.styleIndex.emplace("STANDARD", 0);
  while (!scriptEnded(s.reader)) {
    if (reading == Reading::kQuick && quickReading(s)) continue;
    const AnswerView command = nextAnswerView(s.reader);
    if (command.text.empty()) {
      failAt(command.line, "an empty answer at the command prompt would repeat the last command");
    }
    const auto* known = std::find_if(std::begin(commands), std::end(commands),
                                     [&](const auto& c) { return sameName(command.text, c.name); });
    if (known == std::end(commands)) {
      // A command word the script was cut off inside: the script ends after the last
      // command.
      if (isCutOff(s, command.text)) {
        s.zoomAll = false;
        break;
      }
      failAt(command.line, "unknown command " + quoted(command.text));
    }
    s.command = known->name;
    s.commandLine = command.line;
    s.zoomAll = false;
    try {
      known->run(s);
    } catch (const EndedInsideCommand&) {
      s.drawing.incomplete = ScriptEnd{lastLineOf(script), true, std::string(s.command), s.commandLine};
      return std::move(s.drawing);
    }
  }
  if (!s.zoomAll) {
    s.drawing.incomplete = ScriptEnd{lastLineOf(script), false, std::string(s.command), s.commandLine};
  }
  return std::move(s.drawing);
}
