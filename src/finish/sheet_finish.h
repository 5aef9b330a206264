// Sheet finishing: numbered circles with the title, row captions, and the closing commands.
#pragma once

struct RunContext;

// Draws every sheet's circle with its number, the sheet count and the title,
// then the row captions, the line-type scale and the final zoom.
void finishSheets(RunContext& ctx);

// Writes the three caption lines of every table row of every sheet.
void drawRowCaptions(RunContext& ctx);
