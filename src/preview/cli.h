// The command line of lsection-preview: its arguments and the run they ask for.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "preview/drawing.h"

// The file format written.
enum class OutputFormat { Svg, Dxf, Pdf, Png };

// The file name extension of a format, ".svg".
const char* extensionOf(OutputFormat format);

// The name of one sheet's picture when there are several: "road.png" and 2 give
// "road-2.png".
std::string pictureName(const std::string& output, int sheet);

// What the arguments ask for. `output` is the script's name with the format's
// extension unless one was given.
struct PreviewOptions {
  std::string script;
  std::string output;
  OutputFormat format = OutputFormat::Svg;
  std::optional<int> sheet;  // that sheet alone
  bool dark = false;
  bool strict = false;
  bool help = false;
};

// The text that --help prints.
extern const char* const kUsage;

// The note on a script that does not end with zoom a, saying where it ends: "road.scr
// is incomplete: it ends at line 12 inside the text command of line 10, not with zoom a
// (a stopped run?)".
std::string incompleteText(const std::string& script, const ScriptEnd& end);

// The options of the arguments (without the program name); a wrong argument is a
// PreviewError with no line.
PreviewOptions parseArguments(const std::vector<std::string>& arguments);

// Runs the program: reads the script, writes the output, prints the sheet check.
// Returns the exit status: 0, 1 for an error, 2 for a wrong argument or for a sheet
// check finding with --strict.
// The texts are drawn in the romans stroke font from the first of `fontFolders` that
// holds it (fontFolders() when not given); without it, in a sans-serif font, which a
// note on `err` says once.
int runPreview(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int runPreview(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const std::vector<std::string>& fontFolders);
