// Remark columns: a leader, the station reference and the remark text above the profile.
#pragma once

struct RunContext;

// Draws the remarks of column k, a boundary station's on both sheets.
void drawRemarkColumn(RunContext& ctx, float k);
