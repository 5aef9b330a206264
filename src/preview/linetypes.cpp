// The dash patterns of the standard line types, in drawing units before LTSCALE.
#include "preview/linetypes.h"

#include "preview/drawing.h"

namespace {

// Looks up line types in one fixed table, which is built on the first lookup and not changed
// afterwards. findLinetype scans it in order and hands out a pointer into it, so callers share the
// entries and own nothing.
const std::vector<LinetypeDef>& linetypeTable() {
  // Dashes or dots alternate with gaps, and each pattern ends in a gap, so its repeats do not run
  // together: DASHDOT is a dash of .5, a gap of .25, a dot and a gap of .25, repeating every 1.0.
  // The "2" forms halve the base lengths, except that CENTER2 starts with .75, not .625, so they
  // cannot be computed from the base.
  static const std::vector<LinetypeDef> table = {
      {"CONTINUOUS", "Solid line", {}},
      {"BORDER", "Border __ __ . __ __ .", {.5, -.25, .5, -.25, 0, -.25}},
      {"BORDER2", "Border (.5x) __.__.__.", {.25, -.125, .25, -.125, 0, -.125}},
      {"BORDERX2", "Border (2x) ____  ____  .", {1.0, -.5, 1.0, -.5, 0, -.5}},
      {"CENTER", "Center ____ _ ____ _", {1.25, -.25, .25, -.25}},
      {"CENTER2", "Center (.5x) ___ _ ___ _", {.75, -.125, .125, -.125}},
      {"CENTERX2", "Center (2x) ________  __  ________", {2.5, -.5, .5, -.5}},
      {"DASHDOT", "Dash dot __ . __ . __ .", {.5, -.25, 0, -.25}},
      {"DASHDOT2", "Dash dot (.5x) _._._._.", {.25, -.125, 0, -.125}},
      {"DASHDOTX2", "Dash dot (2x) ____  .  ____  .", {1.0, -.5, 0, -.5}},
      {"DASHED", "Dashed __ __ __ __", {.5, -.25}},
      {"DASHED2", "Dashed (.5x) _ _ _ _ _", {.25, -.125}},
      {"DASHEDX2", "Dashed (2x) ____  ____  ____", {1.0, -.5}},
      {"DIVIDE", "Divide ____ . . ____ . .", {.5, -.25, 0, -.25, 0, -.25}},
      {"DIVIDE2", "Divide (.5x) __..__..__..", {.25, -.125, 0, -.125, 0, -.125}},
      {"DIVIDEX2", "Divide (2x) ________  .  .  ________", {1.0, -.5, 0, -.5, 0, -.5}},
      {"DOT", "Dot . . . . . . . .", {0, -.25}},
      {"DOT2", "Dot (.5x) ........", {0, -.125}},
      {"DOTX2", "Dot (2x) .  .  .  .", {0, -.5}},
      {"HIDDEN", "Hidden __ __ __ __", {.25, -.125}},
      {"HIDDEN2", "Hidden (.5x) _ _ _ _ _", {.125, -.0625}},
      {"HIDDENX2", "Hidden (2x) ____ ____ ____", {.5, -.25}},
      {"PHANTOM", "Phantom ______  __  __  ______", {1.25, -.25, .25, -.25, .25, -.25}},
      {"PHANTOM2", "Phantom (.5x) ___ _ _ ___ _ _", {.625, -.125, .125, -.125, .125, -.125}},
      {"PHANTOMX2", "Phantom (2x) ____________    ____    ____", {2.5, -.5, .5, -.5, .5, -.5}},
  };
  return table;
}

}  // namespace

const LinetypeDef* findLinetype(std::string_view name) {
  for (const LinetypeDef& def : linetypeTable()) {
    // The loop variable must stay a reference: the address of a copy would dangle after the
    // return.
    if (sameName(def.name, name)) return &def;
  }
  // Null differs from CONTINUOUS, which is found but has an empty pattern.
  return nullptr;
}
