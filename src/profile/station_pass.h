// The station pass: cross ticks, station labels, station verticals and grad.kil.
#pragma once

struct RunContext;

// Opens data2.kil and data1.kil, creates grad.kil, computes the profile
// geometry and draws the first sheet's level scale; then draws every station
// on its sheet, redraws the level scale at sheet boundaries and where the
// ground climbs too high, and records the datums in grad.kil.
void drawStationPass(RunContext& ctx);
