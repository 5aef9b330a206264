// Longitudinal slope columns: grade points, slopes, design levels and the grade line.
#pragma once

struct BreakPointDatums;
struct GradeLine;
struct RunContext;

// Collects the grade points of column k, writes sslop.kil (one label code per
// grade segment) and lslope.kil (chainage and design level of every station),
// draws the design line with the ground line's datums b and writes its level
// texts; returns the grade line for the slope columns after it.
GradeLine drawSlopeLineColumn(RunContext& ctx, float k, const BreakPointDatums& b);
