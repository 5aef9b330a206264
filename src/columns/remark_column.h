// Remark columns: a leader, the station reference and the remark text above the profile.
#pragma once

struct RunContext;

// Draws the remarks of column currentColumn, a boundary station's on both sheets.
void drawRemarkColumn(RunContext& ctx);

// Draws station i's remark at chainage c on the current sheet, unless it is blank.
void drawRemark(RunContext& ctx, int i, float c);
