// The station pass: cross ticks, station labels, station verticals and grad.kil.
#pragma once

struct RunContext;

// Opens data2.kil and data1.kil, creates grad.kil, computes the profile
// geometry and draws the first sheet's level scale.
void beginStationPass(RunContext& ctx);

// Draws every station on its sheet, redraws the level scale at sheet
// boundaries and where the ground climbs too high, and records the datums in
// grad.kil. Closes the pass's files.
void drawStationPass(RunContext& ctx);

// Writes the texts of station i in the dist, ground, sdist and chain rows of
// the current sheet.
void drawStationLabels(RunContext& ctx, int i);
