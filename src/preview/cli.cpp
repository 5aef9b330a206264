// The run of lsection-preview: arguments, files, the drawing and the sheet check.
#include "preview/cli.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>

#include <memory>
#include <set>

#include "preview/cairo_writer.h"
#include "preview/drawing.h"
#include "preview/dxf_writer.h"
#include "preview/interpreter.h"
#include "preview/legibility.h"
#include "preview/preview_error.h"
#include "preview/preview_files.h"
#include "preview/sheets.h"
#include "preview/stroke_font.h"
#include "preview/svg_writer.h"
#include "preview/whole_script.h"
#include "plumbing/shown_text.h"

const char* const kUsage =
    "Usage: lsection-preview SCRIPT [OUTPUT] [--svg | --dxf | --pdf | --png] [--sheet N]\n"
    "                        [--dark] [--strict]\n"
    "\n"
    "Reads a script written by lsection as the CAD program would and draws it: as SVG\n"
    "(the default), DXF, PDF or PNG. OUTPUT defaults to SCRIPT with the format's\n"
    "extension; an OUTPUT ending in .dxf, .pdf or .png picks that format.\n"
    "\n"
    "  --svg        write SVG: every sheet, a group of its layers in their colours\n"
    "  --dxf        write an ASCII DXF (release 12) in millimetres\n"
    "  --pdf        write a PDF with one page per sheet at true scale, for printing\n"
    "  --png        write one PNG picture per sheet (OUTPUT-1.png, ...) at 4 pixels per\n"
    "               millimetre; a single picture takes OUTPUT itself\n"
    "  --sheet N    sheet N alone (sheets count from 1 at the bottom)\n"
    "  --dark       draw on a black background (colour 7 drawn white)\n"
    "  --strict     exit with status 2 when the sheet check finds anything\n"
    "  --help       print this text\n"
    "\n"
    "Texts are drawn in the romans stroke font (romans.lff in $LSECTION_FONT_DIR or in\n"
    "/usr/share/librecad/fonts, Debian package librecad-data).\n"
    "\n"
    "After drawing, the sheet check prints for each sheet the elements that lie outside\n"
    "its frame and the texts that cannot be read: texts over other texts or over the\n"
    "sheet circle, across a table row line or partly outside the frame, and texts of\n"
    "the table that a line drawn over it runs through, each with a hint at the likely\n"
    "cause.\n"
    "A command or answer the preview cannot place stops it with the script's name and\n"
    "line; the exit status is then 1. A wrong argument gives exit status 2.\n";

namespace {

[[noreturn]] void failUsage(const std::string& message) {
  throw PreviewError{message + " (lsection-preview --help tells the arguments)", 0};
}

std::optional<OutputFormat> formatOption(const std::string& argument) {
  if (argument == "--svg") return OutputFormat::Svg;
  if (argument == "--dxf") return OutputFormat::Dxf;
  if (argument == "--pdf") return OutputFormat::Pdf;
  if (argument == "--png") return OutputFormat::Png;
  return std::nullopt;
}

// The frames found so far in the order of their bottoms, with the k-th of them (from 1)
// at hand once there are k.
class FrameOrder {
 public:
  explicit FrameOrder(std::size_t k) : k_(k) {}

  void add(const Box& frame) {
    frames_.insert(frame);
    if (frames_.size() == k_) {
      kth_ = std::prev(frames_.end());
    } else if (frames_.size() > k_ && frame.minY < kth_->minY) {
      kth_ = std::prev(kth_);
    }
  }
  std::size_t size() const { return frames_.size(); }

  // The band of the drawing that sheet k keeps when drawn alone: from the margin below
  // its frame (where its corner marks stand) up to the next frame's bottom. None while
  // fewer than k frames are known.
  std::optional<std::pair<double, double>> band() const {
    if (frames_.size() < k_) return std::nullopt;
    double from = -HUGE_VAL, to = HUGE_VAL;
    if (kth_ != frames_.begin()) {
      from = kth_->minY - (kth_->minY - std::prev(kth_)->maxY);
    }
    if (std::next(kth_) != frames_.end()) to = std::next(kth_)->minY;
    return std::pair{from, to};
  }

 private:
  struct ByBottom {
    bool operator()(const Box& a, const Box& b) const { return a.minY < b.minY; }
  };
  std::size_t k_;
  std::multiset<Box, ByBottom> frames_;
  std::multiset<Box, ByBottom>::const_iterator kth_;
};

// Whether the band keeps a polyline or a circle: lines and texts were asked of keepFirst.
bool keptByStart(const Shape& shape, const std::function<bool(double)>& inBand) {
  if (std::holds_alternative<LineShape>(shape.geometry) ||
      std::holds_alternative<TextShape>(shape.geometry) || shapeBox(shape).empty) {
    return true;
  }
  ShapeStarts starts;
  return inBand(starts.next(shape).y);
}

// The drawing of one sheet alone: only the shapes whose start lies in its band, and the
// frames of every sheet, so that a long script is never held whole. The band is taken
// from the frames known while reading (lsection draws every frame before the profile);
// should a frame found later move the band so that shapes left out belong to it, the
// script is read again with the final band.
Drawing sheetDrawing(std::string_view script, int sheet, std::size_t& otherFrames) {
  const std::size_t k = static_cast<std::size_t>(sheet);
  FrameOrder frames(k);
  double highestFromUsed = -HUGE_VAL, lowestToUsed = HUGE_VAL;
  std::optional<std::pair<double, double>> band;
  const std::function<bool(double)> inBand = [&](double first) {
    if (!band) return true;
    if (first < band->first) {
      highestFromUsed = std::max(highestFromUsed, band->first);
      return false;
    }
    if (first >= band->second) {
      lowestToUsed = std::min(lowestToUsed, band->second);
      return false;
    }
    return true;
  };
  ShapeFilter keep;
  keep.keep = [&](const Shape& shape) {
    if (isFrame(shape)) {
      frames.add(shapeBox(shape));
      band = frames.band();
      return true;
    }
    return keptByStart(shape, inBand);
  };
  keep.keepFirst = inBand;
  Drawing drawing = interpretScript(script, &keep);
  otherFrames = frames.size() == 0 ? 0 : frames.size() - 1;
  if (frames.size() < k) return drawing;  // no such sheet: the caller says so
  const std::pair<double, double> final = *frames.band();
  const std::function<bool(double)> inFinal = [&](double first) {
    return first >= final.first && first < final.second;
  };
  if (final.first < highestFromUsed || final.second > lowestToUsed) {
    ShapeFilter again;
    again.keep = [&](const Shape& shape) { return isFrame(shape) || keptByStart(shape, inFinal); };
    again.keepFirst = inFinal;
    drawing = interpretScript(script, &again);
  } else {
    // The lines of one LINE command go together, so their starts are taken in order.
    ShapeStarts starts;
    std::vector<Shape>& shapes = drawing.shapes;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const double first = starts.next(shapes[i]).y;
      if (!isFrame(shapes[i]) && !shapeBox(shapes[i]).empty && !inFinal(first)) continue;
      if (kept != i) shapes[kept] = std::move(shapes[i]);
      ++kept;
    }
    shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(kept), shapes.end());
  }
  return drawing;
}

}  // namespace

std::string incompleteText(const std::string& script, const ScriptEnd& end) {
  std::string text = script + " is incomplete: ";
  if (end.insideCommand) {
    text += "it ends at line " + std::to_string(end.lastLine) + " inside the " + end.command +
            " command of line " + std::to_string(end.commandLine);
  } else if (end.command.empty()) {
    text += "it holds no command";
  } else {
    text += "its last command is " + end.command + " at line " + std::to_string(end.commandLine);
    if (end.lastLine != end.commandLine) text += ", and it ends at line " + std::to_string(end.lastLine);
  }
  return text + ", not with zoom a (a stopped run?)";
}

const char* extensionOf(OutputFormat format) {
  switch (format) {
    case OutputFormat::Svg:
      return ".svg";
    case OutputFormat::Dxf:
      return ".dxf";
    case OutputFormat::Pdf:
      return ".pdf";
    case OutputFormat::Png:
      return ".png";
  }
  return "";
}

std::string pictureName(const std::string& output, int sheet) {
  std::filesystem::path name = output;
  const std::string extension = name.extension().string();
  name.replace_extension();
  return name.string() + "-" + std::to_string(sheet) + extension;
}

PreviewOptions parseArguments(const std::vector<std::string>& arguments) {
  PreviewOptions options;
  std::vector<std::string> names;
  std::optional<OutputFormat> format;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (const std::optional<OutputFormat> picked = formatOption(argument)) {
      if (format && *format != *picked) {
        failUsage("--svg, --dxf, --pdf and --png exclude each other");
      }
      format = picked;
    } else if (argument == "--sheet") {
      if (i + 1 == arguments.size()) failUsage("--sheet needs a sheet number");
      const std::string& number = arguments[++i];
      if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos ||
          number.size() > 6 || std::stoi(number) < 1) {
        failUsage("--sheet needs a sheet number from 1, not '" + number + "'");
      }
      options.sheet = std::stoi(number);
    } else if (argument == "--dark") {
      options.dark = true;
    } else if (argument == "--strict") {
      options.strict = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      failUsage("unknown option " + argument);
    } else {
      names.push_back(argument);
    }
  }
  if (options.help) return options;
  if (names.empty()) failUsage("no script named");
  if (names.size() > 2) failUsage("too many file names");
  options.script = names[0];
  if (names.size() == 2) {
    options.output = names[1];
    if (!format) {
      const std::string extension = std::filesystem::path(options.output).extension().string();
      for (OutputFormat f : {OutputFormat::Dxf, OutputFormat::Pdf, OutputFormat::Png}) {
        if (sameName(extension, extensionOf(f))) format = f;
      }
    }
  }
  options.format = format.value_or(OutputFormat::Svg);
  if (options.output.empty()) {
    std::filesystem::path output = options.script;
    output.replace_extension(extensionOf(options.format));
    options.output = output.string();
  }
  if (options.format == OutputFormat::Dxf && (options.sheet || options.dark)) {
    failUsage("--sheet and --dark are not for DXF");
  }
  return options;
}

int runPreview(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return runPreview(arguments, out, err, fontFolders());
}

namespace {

// The folder of the temporary file of the sheets: TMPDIR, or /tmp. One that cannot hold
// it is the spool's named error.
std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// Prints one line of the report or of an error, its control characters shown escaped.
void printLine(std::ostream& stream, const std::string& line) {
  stream << shownText(line) << "\n";
}

// The outputs of the run, refused when one is the script, each written under a temporary
// name and closed when complete, and all renamed at the end.
class Outputs {
 public:
  explicit Outputs(const FileIdentity& script) : script_(script) {}
  OutputFile& open(const std::string& path) {
    files_.push_back(std::make_unique<OutputFile>(path, script_));
    return *files_.back();
  }
  void commit() {
    for (const std::unique_ptr<OutputFile>& file : files_) file->commit();
  }

 private:
  FileIdentity script_;
  std::vector<std::unique_ptr<OutputFile>> files_;
};

// The report of a drawn script: what was written, the note on an incomplete script and
// the sheet check, and whether the check found anything.
struct Report {
  std::vector<std::string> lines;
  bool findings = false;
};

// The report of a drawing: what was written, the note on an incomplete script and the
// sheet check's findings.
Report reportOf(const PreviewOptions& options, const std::string& written, std::size_t sheets,
                std::uint64_t elements, std::size_t layers,
                const std::optional<ScriptEnd>& incomplete,
                const std::vector<SheetFinding>& findings,
                const std::vector<LegibilityFinding>& illegible) {
  Report report;
  std::vector<std::string>& lines = report.lines;
  std::string summary = written + ": ";
  if (options.sheet) summary += "sheet " + std::to_string(*options.sheet) + " of ";
  summary += std::to_string(sheets) + (sheets == 1 ? " sheet, " : " sheets, ") +
             std::to_string(elements) + " elements on " + std::to_string(layers) + " layers";
  lines.push_back(summary);
  if (incomplete) lines.push_back(incompleteText(options.script, *incomplete));
  for (const SheetFinding& finding : findings) lines.push_back(findingText(finding));
  for (const LegibilityFinding& finding : illegible) lines.push_back(legibilityText(finding));
  if (findings.empty() && illegible.empty() && sheets > 0) {
    lines.push_back("every sheet's elements lie inside its frame, and every text stands clear");
  }
  if (sheets == 0) lines.push_back("no sheet frames found, so no sheet check");
  report.findings = !(findings.empty() && illegible.empty());
  return report;
}

// The report of one sheet drawn alone: the sheet check of the drawing, that sheet's
// findings kept.
Report sheetReportOf(const PreviewOptions& options, const Drawing& drawing,
                     const std::vector<Sheet>& sheets, std::size_t otherFrames,
                     const std::string& written, const StrokeFont* font) {
  std::vector<SheetFinding> findings = checkSheets(drawing, sheets);
  std::vector<LegibilityFinding> illegible = checkLegibility(drawing, sheets, font);
  std::erase_if(findings, [&](const SheetFinding& f) { return f.sheet != *options.sheet; });
  std::erase_if(illegible, [&](const LegibilityFinding& f) { return f.sheet != *options.sheet; });
  return reportOf(options, written, sheets.size(), drawing.shapes.size() - otherFrames,
                  drawing.layers.size(), drawing.incomplete, findings, illegible);
}

}  // namespace

int runPreview(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const std::vector<std::string>& folders) {
  PreviewOptions options;
  try {
    options = parseArguments(arguments);
  } catch (const PreviewError& error) {
    printLine(err, "lsection-preview: " + error.message);
    return 2;
  }
  if (options.help) {
    out << kUsage;
    out.flush();
    if (!out) {
      printLine(err, "lsection-preview: cannot write the help to standard output");
      return 1;
    }
    return 0;
  }
  std::string currentFile = options.script;
  try {
    const std::optional<StrokeFont> font = loadRomans(folders);
    if (!font) {
      std::string searched;
      for (const std::string& folder : folders) searched += (searched.empty() ? "" : ", ") + folder;
      printLine(err, "lsection-preview: no romans.lff in " + searched +
                         " (Debian package librecad-data, or set LSECTION_FONT_DIR): texts are "
                         "drawn in a sans-serif font");
    }
    const ScriptFile script = readScript(options.script);
    Outputs outputs(script.identity);
    Report report;
    if (!options.sheet) {
      // The whole script, sheet after sheet; the sheet check comes with the drawing,
      // before the renames.
      const WholeScriptResult whole = drawWholeScript(
          script.text, options, font ? &*font : nullptr,
          temporaryFolder(), currentFile,
          [&](const std::string& path) -> OutputFile& { return outputs.open(path); });
      report = reportOf(options, whole.written, whole.sheets, whole.elements, whole.layers,
                        whole.incomplete, whole.findings, whole.illegible);
    } else {
      std::size_t otherFrames = 0;
      const Drawing drawing = sheetDrawing(script.text, *options.sheet, otherFrames);
      const std::vector<Sheet> sheets = findSheets(drawing);
      currentFile = options.output;
      if (static_cast<std::size_t>(*options.sheet) > sheets.size()) {
        throw PreviewError{"the drawing has " + std::to_string(sheets.size()) +
                               " sheets, so there is no sheet " + std::to_string(*options.sheet),
                           0};
      }
      OutputFile& file = outputs.open(options.output);
      if (options.format == OutputFormat::Svg) {
        SvgOptions svg;
        svg.darkBackground = options.dark;
        svg.font = font ? &*font : nullptr;
        svg.view = sheetView(sheets, *options.sheet - 1);
        svg.sheet = *options.sheet;
        writeSvg(file, drawing, svg);
      } else {
        PageOptions page;
        page.darkBackground = options.dark;
        page.font = font ? &*font : nullptr;
        const Box box = sheetPages(drawing, sheets)[*options.sheet - 1];
        if (options.format == OutputFormat::Pdf) {
          writePdf(file, drawing, {box}, page);
        } else {
          writePng(file, drawing, box, page);
        }
      }
      file.close();
      // The sheet check before the renames, so that a run stopped by it changes no file.
      report = sheetReportOf(options, drawing, sheets, otherFrames, options.output,
                             font ? &*font : nullptr);
    }
    currentFile = options.output;
    outputs.commit();
    for (const std::string& line : report.lines) printLine(out, line);
    out.flush();
    if (!out) {
      printLine(err, "lsection-preview: cannot write the report to standard output");
      return 1;
    }
    return options.strict && report.findings ? 2 : 0;
  } catch (const PreviewError& error) {
    out.flush();
    printLine(err, "lsection-preview: " + errorText(currentFile, error));
    return 1;
  } catch (const std::bad_alloc&) {
    out.flush();
    printLine(err, "lsection-preview: " + currentFile + ": not enough memory");
    return 1;
  } catch (const std::length_error&) {
    out.flush();
    printLine(err, "lsection-preview: " + currentFile + ": not enough memory");
    return 1;
  } catch (const std::exception& error) {
    // Whatever else stops the run is named, never an abort.
    out.flush();
    printLine(err, "lsection-preview: " + currentFile + ": " + error.what());
    return 1;
  }
}
