// Reads a script as the CAD program does and gives the drawing it makes.
#pragma once

#include <functional>
#include <string_view>

#include "preview/drawing.h"

// The drawing a script makes. Every blank and every line end of the script answers one
// prompt of the command being typed, and a text prompt takes the rest of its line. The
// commands are those lsection writes: LAYER, LIMITS, ZOOM, LINE, PLINE, CIRCLE, STYLE,
// TEXT, LINETYPE and LTSCALE. A command or an answer the preview cannot place stops the
// reading with a PreviewError that names its line. A script that does not end with
// `zoom a`, as one cut off by a stopped run, is drawn as far as it goes and marked
// incomplete; a command it ends inside keeps what that command drew. A script cut off
// inside its last answer, with no blank or line end after it, ends before that answer
// when the answer cannot be taken; on a complete line such an answer is an error.
Drawing interpretScript(std::string_view script);

// Which shapes a reading keeps. A line or a text is asked of `keepFirst`, with the y of
// its first point, before the shape is made: a text's point, and for the lines of one
// LINE command, asked once for all of them, the command's first point. Every shape is
// then asked of `keep`.
struct ShapeFilter {
  std::function<bool(const Shape&)> keep;
  std::function<bool(double first)> keepFirst;
};

// The drawing with only the shapes `keep` takes (every shape when null); the layers,
// styles and everything else as in the whole drawing.
Drawing interpretScript(std::string_view script, const ShapeFilter* keep);

// How the commonest lines are read: quickly, in one pass when they give their
// command exactly the answers read there, or, for the tests that compare the
// two, always by their command.
enum class Reading { kQuick, kByCommand };
Drawing interpretScript(std::string_view script, const ShapeFilter* keep, Reading reading);
