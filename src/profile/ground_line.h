// grah.kil, the datums per station, and the ground line drawn through all stations.
#pragma once

struct BreakPointDatums;
struct RunContext;

// Turns grad.kil into grah.kil, moving each datum change of an inline scale to
// the station before it, and returns the datums it wrote.
BreakPointDatums writeBreakPointFile(RunContext& ctx);

// Draws the ground line as LINE commands of one script line each, restarted
// at every sheet boundary and every datum change of the break-point datums b.
void drawGroundLine(RunContext& ctx, const BreakPointDatums& b);
