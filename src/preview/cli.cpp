// The run of lsection-preview: arguments, files, the drawing and the sheet check.
#include "preview/cli.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "preview/cairo_writer.h"
#include "preview/drawing.h"
#include "preview/dxf_writer.h"
#include "preview/interpreter.h"
#include "preview/legibility.h"
#include "preview/preview_error.h"
#include "preview/sheets.h"
#include "preview/stroke_font.h"
#include "preview/svg_writer.h"

const char* const kUsage =
    "Usage: lsection-preview SCRIPT [OUTPUT] [--svg | --dxf | --pdf | --png] [--sheet N]\n"
    "                        [--dark] [--strict]\n"
    "\n"
    "Reads a script written by lsection as the CAD program would and draws it: as SVG\n"
    "(the default), DXF, PDF or PNG. OUTPUT defaults to SCRIPT with the format's\n"
    "extension; an OUTPUT ending in .dxf, .pdf or .png picks that format.\n"
    "\n"
    "  --svg        write SVG: every sheet, one group per layer in its colour\n"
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
    "line; the exit status is then 1.\n";

namespace {

[[noreturn]] void failUsage(const std::string& message) {
  throw PreviewError{message + " (lsection-preview --help tells the arguments)", 0};
}

// The bytes of the script: mapped where the file allows it, so that a long script is
// neither copied nor held twice; read otherwise (a pipe, say).
class ScriptBytes {
 public:
  explicit ScriptBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw PreviewError{"cannot open the script", 0};
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
      void* const mapped = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ,
                                  MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (mapped != MAP_FAILED) {
        mapped_ = mapped;
        size_ = static_cast<std::size_t>(status.st_size);
      }
    }
    ::close(fd);
    if (mapped_ != nullptr) return;
    std::ifstream file(path, std::ios::binary);
    if (!file) throw PreviewError{"cannot open the script", 0};
    std::ostringstream contents;
    contents << file.rdbuf();
    if (file.bad()) throw PreviewError{"cannot read the script", 0};
    read_ = contents.str();
  }
  ScriptBytes(const ScriptBytes&) = delete;
  ScriptBytes& operator=(const ScriptBytes&) = delete;
  ~ScriptBytes() {
    if (mapped_ != nullptr) ::munmap(mapped_, size_);
  }

  std::string_view text() const {
    return mapped_ != nullptr ? std::string_view(static_cast<const char*>(mapped_), size_)
                              : std::string_view(read_);
  }

 private:
  void* mapped_ = nullptr;
  std::size_t size_ = 0;
  std::string read_;
};

void writeFile(const std::string& path, const std::string& contents) {
  std::ofstream file(path, std::ios::binary);
  file << contents;
  file.close();
  if (!file) throw PreviewError{"cannot write the file", 0};
}

std::optional<OutputFormat> formatOption(const std::string& argument) {
  if (argument == "--svg") return OutputFormat::Svg;
  if (argument == "--dxf") return OutputFormat::Dxf;
  if (argument == "--pdf") return OutputFormat::Pdf;
  if (argument == "--png") return OutputFormat::Png;
  return std::nullopt;
}

// The band of the drawing that sheet k (from 1) keeps when drawn alone: from the margin
// below its frame (where its corner marks stand) up to the next frame's bottom. None
// while fewer than k frames are known.
std::optional<std::pair<double, double>> sheetBand(std::vector<Box> frames, std::size_t k) {
  if (frames.size() < k) return std::nullopt;
  std::sort(frames.begin(), frames.end(),
            [](const Box& a, const Box& b) { return a.minY < b.minY; });
  double from = -HUGE_VAL, to = HUGE_VAL;
  if (k >= 2) from = frames[k - 1].minY - (frames[k - 1].minY - frames[k - 2].maxY);
  if (k < frames.size()) to = frames[k].minY;
  return std::pair{from, to};
}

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
  std::vector<Box> frames;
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
      frames.push_back(shapeBox(shape));
      band = sheetBand(frames, k);
      return true;
    }
    return keptByStart(shape, inBand);
  };
  keep.keepFirst = inBand;
  Drawing drawing = interpretScript(script, &keep);
  otherFrames = frames.empty() ? 0 : frames.size() - 1;
  if (frames.size() < k) return drawing;  // no such sheet: the caller says so
  const std::pair<double, double> final = *sheetBand(frames, k);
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
  if (options.output == options.script) failUsage("the output would overwrite the script");
  if (options.format == OutputFormat::Dxf && (options.sheet || options.dark)) {
    failUsage("--sheet and --dark are not for DXF");
  }
  return options;
}

int runPreview(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return runPreview(arguments, out, err, fontFolders());
}

int runPreview(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const std::vector<std::string>& folders) {
  PreviewOptions options;
  try {
    options = parseArguments(arguments);
  } catch (const PreviewError& error) {
    err << "lsection-preview: " << error.message << "\n";
    return 1;
  }
  if (options.help) {
    out << kUsage;
    return 0;
  }
  std::string currentFile = options.script;
  try {
    const std::optional<StrokeFont> font = loadRomans(folders);
    if (!font) {
      std::string searched;
      for (const std::string& folder : folders) searched += (searched.empty() ? "" : ", ") + folder;
      err << "lsection-preview: no romans.lff in " << searched
          << " (Debian package librecad-data, or set LSECTION_FONT_DIR): texts are drawn in a "
             "sans-serif font\n";
    }
    const ScriptBytes bytes(options.script);
    const std::string_view script = bytes.text();
    Drawing drawing;
    std::size_t otherFrames = 0;
    if (options.sheet) {
      drawing = sheetDrawing(script, *options.sheet, otherFrames);
    } else {
      drawing = interpretScript(script);
    }
    const std::vector<Sheet> sheets = findSheets(drawing);
    currentFile = options.output;
    if (options.sheet && static_cast<std::size_t>(*options.sheet) > sheets.size()) {
      throw PreviewError{"the drawing has " + std::to_string(sheets.size()) +
                             " sheets, so there is no sheet " + std::to_string(*options.sheet),
                         0};
    }
    std::string written = options.output;
    if (options.format == OutputFormat::Dxf) {
      writeFile(options.output, dxfText(drawing));
    } else if (options.format == OutputFormat::Svg) {
      SvgOptions svg;
      svg.darkBackground = options.dark;
      svg.font = font ? &*font : nullptr;
      if (options.sheet) svg.view = sheetView(sheets, *options.sheet - 1);
      writeFile(options.output, svgText(drawing, svg));
    } else {
      PageOptions page;
      page.darkBackground = options.dark;
      page.font = font ? &*font : nullptr;
      std::vector<Box> pages = sheetPages(drawing, sheets);
      std::vector<int> numbers;
      for (const Sheet& sheet : sheets) numbers.push_back(sheet.number);
      if (options.sheet) {
        pages = {pages[*options.sheet - 1]};
        numbers = {*options.sheet};
      }
      if (pages.empty()) {
        Box whole = drawingBox(drawing);
        if (whole.empty) whole = {0, 0, 420, 297, false};
        pages = {whole};
        numbers = {1};
      }
      if (options.format == OutputFormat::Pdf) {
        writePdf(options.output, drawing, pages, page);
      } else if (pages.size() == 1) {
        writePng(options.output, drawing, pages[0], page);
      } else {
        for (std::size_t k = 0; k < pages.size(); ++k) {
          currentFile = pictureName(options.output, numbers[k]);
          writePng(currentFile, drawing, pages[k], page);
        }
        written = pictureName(options.output, numbers.front()) + " to " +
                  pictureName(options.output, numbers.back());
      }
    }
    out << written << ": ";
    if (options.sheet) out << "sheet " << *options.sheet << " of ";
    out << sheets.size() << (sheets.size() == 1 ? " sheet, " : " sheets, ")
        << drawing.shapes.size() - otherFrames << " elements on " << drawing.layers.size()
        << " layers\n";
    if (drawing.incomplete) out << incompleteText(options.script, *drawing.incomplete) << "\n";
    std::vector<SheetFinding> findings = checkSheets(drawing, sheets);
    std::vector<LegibilityFinding> illegible =
        checkLegibility(drawing, sheets, font ? &*font : nullptr);
    if (options.sheet) {
      std::erase_if(findings, [&](const SheetFinding& f) { return f.sheet != *options.sheet; });
      std::erase_if(illegible,
                    [&](const LegibilityFinding& f) { return f.sheet != *options.sheet; });
    }
    for (const SheetFinding& finding : findings) out << findingText(finding) << "\n";
    for (const LegibilityFinding& finding : illegible) out << legibilityText(finding) << "\n";
    if (findings.empty() && illegible.empty() && !sheets.empty()) {
      out << "every sheet's elements lie inside its frame, and every text stands clear\n";
    }
    if (sheets.empty()) out << "no sheet frames found, so no sheet check\n";
    return options.strict && !(findings.empty() && illegible.empty()) ? 2 : 0;
  } catch (const PreviewError& error) {
    out.flush();
    err << "lsection-preview: " << errorText(currentFile, error) << "\n";
    return 1;
  }
}
