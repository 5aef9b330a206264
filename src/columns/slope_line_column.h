// Longitudinal slope columns: grade points, slopes, design levels and the grade line.
#pragma once

struct RunContext;

// Collects the grade points of column k into the grade line, writes sslop.kil (one
// label code per grade segment) and lslope.kil (chainage and design level of
// every station), draws the design line and writes its level texts.
void drawSlopeLineColumn(RunContext& ctx, float k);
