// Drawing limits, and the corner ticks, frame and table grid of every sheet.
#pragma once

struct RunContext;

// The layer box, the limits that enclose all stacked sheets and the first zoom.
void writeLimits(RunContext& ctx);

// For every sheet: corner ticks, frame, the table's verticals and row lines
// with its caption boxes; the last sheet also gets its top corner ticks.
void drawFrames(RunContext& ctx);
