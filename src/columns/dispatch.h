// Column dispatch: each column whose key asks for drawing gets its layer and its pass.
#pragma once

struct BreakPointDatums;
struct RunContext;

// Walks columns 1 to rowCount + 1 in order and runs the pass of every line,
// lslope, slope and remark column; the lines break where the ground line
// does, at the break-point datums b.
void drawColumnLayers(RunContext& ctx, const BreakPointDatums& b);
