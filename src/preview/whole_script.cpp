// Drawing a whole script sheet after sheet from the shapes filed under each sheet.
#include "preview/whole_script.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "preview/cairo_writer.h"
#include "preview/dxf_writer.h"
#include "preview/interpreter.h"
#include "preview/preview_error.h"
#include "preview/sheet_spool.h"
#include "preview/svg_writer.h"
#include "preview/text_layout.h"

namespace {

// The part of the drawing a shape's ink may cover on a page: its box, a text's glyphs'
// box (a text without the stroke font reaches round its point), grown by the reach
// within which a shape counts as on a page.
Box drawnBox(const Shape& shape, const StrokeFont* font) {
  Box box = shapeBox(shape);
  double reach = 1;
  if (const auto* text = std::get_if<TextShape>(&shape.geometry)) {
    if (font == nullptr) {
      reach = 300;
    } else {
      const TextLayout layout = layoutText(*text, font, LayoutDetail::Outline);
      for (const Point& corner : layout.outline) addPoint(box, corner);
    }
  }
  box.minX -= reach, box.minY -= reach, box.maxX += reach, box.maxY += reach;
  return box;
}

bool touches(const Box& a, const Box& b) {
  return !(a.maxX < b.minX || a.minX > b.maxX || a.maxY < b.minY || a.minY > b.maxY);
}

// The drawing's layers, styles and line types without its shapes, which each sheet's
// shapes are put into in turn.
Drawing tablesOf(const Drawing& drawing) {
  Drawing tables;
  tables.layers = drawing.layers;
  tables.styles = drawing.styles;
  tables.linetypes = drawing.linetypes;
  tables.limits = drawing.limits;
  tables.ltscale = drawing.ltscale;
  return tables;
}

}  // namespace

WholeScriptResult drawWholeScript(std::string_view script, const PreviewOptions& options,
                                  const StrokeFont* font, const std::string& spoolFolder,
                                  std::string& currentFile,
                                  const std::function<OutputFile&(const std::string&)>& open) {
  const bool pages = options.format == OutputFormat::Pdf || options.format == OutputFormat::Png;
  SheetSpool spool(spoolFolder);
  Box extent;  // of every shape's box
  GlyphUse glyphUse;
  ShapeStarts starts;
  ShapeFilter filing;
  filing.keep = [&](const Shape& shape) {
    const Box box = shapeBox(shape);
    spool.add(shape, starts.next(shape).y, pages ? drawnBox(shape, font).minY : box.minY);
    addPoint(extent, {box.minX, box.minY});
    addPoint(extent, {box.maxX, box.maxY});
    if (options.format == OutputFormat::Svg) {
      if (const auto* text = std::get_if<TextShape>(&shape.geometry)) noteGlyphs(glyphUse, *text);
    }
    return false;
  };
  filing.keepFirst = [](double) { return true; };
  const Drawing tables = interpretScript(script, &filing);
  spool.finish();
  const std::vector<Sheet>& sheets = spool.sheets();
  const std::size_t bands = spool.bandCount();

  // The corner marks: lines equal and perpendicular to another with the same middle.
  // Every line through a middle reaches the band of that middle, so the lines of each
  // band are tried with those of earlier bands that reach into it, and the marks of
  // the middles in that band are taken.
  std::unordered_set<std::uint64_t> marks;
  std::vector<Point> middles;
  {
    std::vector<std::pair<std::uint64_t, LineShape>> reaching, lines;
    for (std::size_t k = 0; k < bands; ++k) {
      spool.readLines(k, lines);
      const double lower = k == 0 ? -HUGE_VAL : sheets[k].frame.minY;
      std::erase_if(reaching, [&](const auto& line) {
        return std::max(line.second.from.y, line.second.to.y) < lower;
      });
      reaching.insert(reaching.end(), lines.begin(), lines.end());
      std::vector<LineShape> candidates;
      for (const auto& line : reaching) candidates.push_back(line.second);
      const std::vector<bool> flags = cornerMarks(candidates);
      for (std::size_t i = 0; i < flags.size(); ++i) {
        if (!flags[i]) continue;
        const LineShape& line = reaching[i].second;
        const Point middle{(line.from.x + line.to.x) / 2, (line.from.y + line.to.y) / 2};
        if (!sheets.empty() && sheetAt(sheets, middle.y) != k) continue;
        if (marks.insert(reaching[i].first).second) middles.push_back(middle);
      }
      const double upper = k + 1 < bands ? sheets[k + 1].frame.minY : HUGE_VAL;
      std::erase_if(reaching, [&](const auto& line) {
        return std::max(line.second.from.y, line.second.to.y) < upper;
      });
    }
  }

  // The pages, and for each band how far below its lower bound its texts reach.
  std::vector<Box> pageBoxes;
  if (pages) {
    if (sheets.empty()) {
      Box whole = extent;
      if (tables.limits) {
        addPoint(whole, tables.limits->lower);
        addPoint(whole, tables.limits->upper);
      }
      if (whole.empty) whole = {0, 0, 420, 297, false};
      pageBoxes = {whole};
    } else {
      pageBoxes = sheetPages(middles, sheets);
    }
  }
  std::vector<double> bandLowest(bands);
  for (std::size_t k = 0; k < bands; ++k) bandLowest[k] = spool.inkBottom(k);

  WholeScriptResult result;
  result.sheets = sheets.size();
  result.elements = spool.shapeCount();
  result.layers = tables.layers.size();
  result.incomplete = tables.incomplete;
  result.written = options.output;
  currentFile = options.output;

  OutputFile* file = nullptr;
  SvgOptions svg;
  svg.darkBackground = options.dark;
  svg.font = font;
  svg.bounds = drawingBounds(sheets);
  std::optional<SvgGlyphs> glyphs;
  std::set<std::string> ids;
  PageOptions page;
  page.darkBackground = options.dark;
  page.font = font;
  std::optional<PdfWriter> pdf;
  if (options.format == OutputFormat::Svg) {
    glyphs.emplace(glyphUse, font);
    Box whole = extent;
    if (tables.limits) {
      addPoint(whole, tables.limits->lower);
      addPoint(whole, tables.limits->upper);
    }
    file = &open(options.output);
    file->write(svgStart(svgView(svg, whole), svg, *glyphs));
  } else if (options.format == OutputFormat::Dxf) {
    file = &open(options.output);
    Box extents = extent;
    if (extents.empty) extents = {0, 0, 0, 0, false};
    file->write(dxfStart(tables, extents));
  } else if (options.format == OutputFormat::Pdf) {
    file = &open(options.output);
    pdf.emplace(*file, page);
  }

  // The shapes of earlier bands that reach the pages still to come.
  std::vector<std::pair<Shape, Box>> reaching;
  std::vector<double> lowestPageFrom(pageBoxes.size() + 1, HUGE_VAL);
  for (std::size_t k = pageBoxes.size(); k-- > 0;) {
    lowestPageFrom[k] = std::min(lowestPageFrom[k + 1], pageBoxes[k].minY);
  }
  std::vector<SpooledShape> spooled;
  std::string text;  // a sheet's part of the file, its room kept from sheet to sheet
  Drawing part = tablesOf(tables), onPage = tablesOf(tables);
  for (std::size_t k = 0; k < bands; ++k) {
    spool.read(k, spooled);
    std::vector<std::uint64_t> ordinals;
    ordinals.reserve(spooled.size());
    for (const SpooledShape& s : spooled) ordinals.push_back(s.ordinal);
    part.shapes.clear();
    for (SpooledShape& each : spooled) part.shapes.push_back(std::move(each.shape));

    if (!sheets.empty()) {
      std::vector<const Shape*> shapes;
      std::vector<bool> markFlags;
      std::size_t frame = static_cast<std::size_t>(-1);
      for (std::size_t i = 0; i < part.shapes.size(); ++i) {
        shapes.push_back(&part.shapes[i]);
        markFlags.push_back(marks.count(ordinals[i]) > 0);
        if (ordinals[i] == sheets[k].frameShape) frame = i;
      }
      const std::vector<SheetFinding> outside = checkSheet(shapes, markFlags, frame, sheets[k]);
      result.findings.insert(result.findings.end(), outside.begin(), outside.end());
      const std::vector<LegibilityFinding> illegible =
          checkSheetLegibility(shapes, markFlags, sheets, k, font);
      result.illegible.insert(result.illegible.end(), illegible.begin(), illegible.end());
    }

    if (options.format == OutputFormat::Svg) {
      const std::optional<int> group =
          sheets.empty() ? std::nullopt : std::optional<int>(sheets[k].number);
      writeSvgGroups(*file, part, svg, *glyphs, group, ids);
      continue;
    }
    if (options.format == OutputFormat::Dxf) {
      text.clear();
      for (const Shape& shape : part.shapes) text += dxfEntity(shape);
      file->write(text);
      continue;
    }

    // A page: the band's shapes, those of earlier bands that reach it and those of
    // later bands whose texts hang down into it.
    const Box& box = pageBoxes[k];
    onPage.shapes.clear();
    for (const auto& [shape, drawn] : reaching) {
      if (touches(drawn, box)) onPage.shapes.push_back(shape);
    }
    onPage.shapes.insert(onPage.shapes.end(), part.shapes.begin(), part.shapes.end());
    for (std::size_t j = k + 1; j < bands; ++j) {
      if (bandLowest[j] > box.maxY) continue;
      std::vector<SpooledShape> later;
      spool.read(j, later);
      for (SpooledShape& s : later) {
        if (touches(drawnBox(s.shape, font), box)) onPage.shapes.push_back(std::move(s.shape));
      }
    }
    if (pdf) {
      pdf->addPage(onPage, box);
    } else {
      if (bands > 1) currentFile = pictureName(options.output, sheets[k].number);
      OutputFile& picture = open(currentFile);
      writePng(picture, onPage, box, page);
      picture.close();
    }
    std::erase_if(reaching, [&](const auto& r) { return r.second.maxY < lowestPageFrom[k + 1]; });
    for (Shape& shape : part.shapes) {
      // Only a text's glyphs may reach above its box by more than the reach.
      const Box box = shapeBox(shape);
      if (!std::holds_alternative<TextShape>(shape.geometry) && box.maxY + 1 < lowestPageFrom[k + 1]) {
        continue;
      }
      const Box drawn = drawnBox(shape, font);
      if (drawn.maxY >= lowestPageFrom[k + 1]) reaching.emplace_back(std::move(shape), drawn);
    }
  }
  if (pdf) pdf->finish();
  if (file != nullptr) {
    if (options.format == OutputFormat::Svg) file->write(svgEnd());
    if (options.format == OutputFormat::Dxf) file->write(dxfEnd());
    file->close();
  }
  if (options.format == OutputFormat::Png && bands > 1) {
    result.written = pictureName(options.output, sheets.front().number) + " to " +
                     pictureName(options.output, sheets.back().number);
  }
  return result;
}
