// The run of lsection-preview: arguments, files, the drawing and the sheet check.
#include "preview/cli.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "preview/drawing.h"
#include "preview/dxf_writer.h"
#include "preview/interpreter.h"
#include "preview/preview_error.h"
#include "preview/sheets.h"
#include "preview/stroke_font.h"
#include "preview/svg_writer.h"

const char* const kUsage =
    "Usage: lsection-preview SCRIPT [OUTPUT] [--svg | --dxf] [--sheet N] [--dark] [--strict]\n"
    "\n"
    "Reads a script written by lsection as the CAD program would and draws it: as SVG\n"
    "(the default) or as DXF. OUTPUT defaults to SCRIPT with the extension .svg or .dxf;\n"
    "an OUTPUT ending in .dxf picks DXF.\n"
    "\n"
    "  --svg        write SVG: every sheet, one group per layer in its colour\n"
    "  --dxf        write an ASCII DXF (release 12) in millimetres\n"
    "  --sheet N    SVG of sheet N alone (sheets count from 1 at the bottom)\n"
    "  --dark       SVG on a black background (colour 7 drawn white)\n"
    "  --strict     exit with status 2 when the sheet check finds anything\n"
    "  --help       print this text\n"
    "\n"
    "After drawing, the sheet check prints for each sheet the elements that lie outside\n"
    "its frame, with a hint at the likely cause. A command or answer the preview cannot\n"
    "place stops it with the script's name and line; the exit status is then 1.\n";

namespace {

[[noreturn]] void failUsage(const std::string& message) {
  throw PreviewError{message + " (lsection-preview --help tells the arguments)", 0};
}

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw PreviewError{"cannot open the script", 0};
  std::ostringstream contents;
  contents << file.rdbuf();
  if (file.bad()) throw PreviewError{"cannot read the script", 0};
  return contents.str();
}

void writeFile(const std::string& path, const std::string& contents) {
  std::ofstream file(path, std::ios::binary);
  file << contents;
  file.close();
  if (!file) throw PreviewError{"cannot write the file", 0};
}

}  // namespace

PreviewOptions parseArguments(const std::vector<std::string>& arguments) {
  PreviewOptions options;
  std::vector<std::string> names;
  std::optional<OutputFormat> format;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--svg" || argument == "--dxf") {
      const OutputFormat picked = argument == "--svg" ? OutputFormat::Svg : OutputFormat::Dxf;
      if (format && *format != picked) failUsage("--svg and --dxf exclude each other");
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
      if (sameName(extension, ".dxf")) format = OutputFormat::Dxf;
    }
  }
  options.format = format.value_or(OutputFormat::Svg);
  if (options.output.empty()) {
    std::filesystem::path output = options.script;
    output.replace_extension(options.format == OutputFormat::Svg ? ".svg" : ".dxf");
    options.output = output.string();
  }
  if (options.output == options.script) failUsage("the output would overwrite the script");
  if (options.format == OutputFormat::Dxf && (options.sheet || options.dark)) {
    failUsage("--sheet and --dark are for SVG");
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
    const Drawing drawing = interpretScript(readFile(options.script));
    const std::vector<Sheet> sheets = findSheets(drawing);
    currentFile = options.output;
    if (options.format == OutputFormat::Dxf) {
      writeFile(options.output, dxfText(drawing));
    } else {
      SvgOptions svg;
      svg.darkBackground = options.dark;
      svg.font = font ? &*font : nullptr;
      if (options.sheet) {
        if (static_cast<std::size_t>(*options.sheet) > sheets.size()) {
          throw PreviewError{"the drawing has " + std::to_string(sheets.size()) +
                                 " sheets, so there is no sheet " + std::to_string(*options.sheet),
                             0};
        }
        svg.view = sheetView(sheets, *options.sheet - 1);
      }
      writeFile(options.output, svgText(drawing, svg));
    }
    out << options.output << ": " << sheets.size()
        << (sheets.size() == 1 ? " sheet, " : " sheets, ") << drawing.shapes.size()
        << " elements on " << drawing.layers.size() << " layers\n";
    const std::vector<SheetFinding> findings = checkSheets(drawing, sheets);
    for (const SheetFinding& finding : findings) out << findingText(finding) << "\n";
    if (findings.empty() && !sheets.empty()) out << "every sheet's elements lie inside its frame\n";
    if (sheets.empty()) out << "no sheet frames found, so no sheet check\n";
    return options.strict && !findings.empty() ? 2 : 0;
  } catch (const PreviewError& error) {
    out.flush();
    err << "lsection-preview: " << errorText(currentFile, error) << "\n";
    return 1;
  }
}
