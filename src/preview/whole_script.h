// The whole script drawn sheet after sheet, with at most one sheet's shapes in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preview/cli.h"
#include "preview/drawing.h"
#include "preview/legibility.h"
#include "preview/preview_files.h"
#include "preview/sheets.h"
#include "preview/stroke_font.h"

// What drawing the whole script found: its sheets, elements and layers, where an
// incomplete script ends, the sheet check's findings and the names written.
struct WholeScriptResult {
  std::size_t sheets = 0;
  std::uint64_t elements = 0;
  std::size_t layers = 0;
  std::optional<ScriptEnd> incomplete;
  std::vector<SheetFinding> findings;
  std::vector<LegibilityFinding> illegible;
  std::string written;  // the output, or the first and last picture
};

// Reads the script once, filing each shape under its sheet in a temporary file of
// `spoolFolder`, then draws, checks and writes the sheets one after the other in the
// format of `options` (the whole drawing, no --sheet): the SVG a group per sheet, the
// DXF its entities sheet by sheet, the PDF a page per sheet, the PNG a picture per
// sheet. Every output is as the drawing held whole would give it. `open` gives each
// output file to write, which is closed when written; `currentFile` names the file being
// worked on, for an error's message.
WholeScriptResult drawWholeScript(std::string_view script, const PreviewOptions& options,
                                  const StrokeFont* font, const std::string& spoolFolder,
                                  std::string& currentFile,
                                  const std::function<OutputFile&(const std::string&)>& open);
