// Sheet geometry derived from the header, and the cursor that steps through the sheets.
#pragma once

#include "model/sheet.h"

struct HeaderRecord;
struct RunContext;

// The paper distance of chainage c from the current sheet's first chainage:
// ((c / horizontalScale) * 1000) - sheetShiftX, as an expression.
long double sheetDistance(const RunContext& ctx, float c);

// The paper x of chainage c on the current sheet: sheetDistance + profileX0.
long double sheetX(const RunContext& ctx, float c);

// The most sheets one drawing holds; a route that needs more stops with "Overflow".
inline constexpr float kMaxSheets = 100000;

// The most metres one level scale holds, and the most metre marks all the
// level scales of a drawing hold; more stop the run with "Overflow".
inline constexpr float kMaxScaleMetres = 10000;
inline constexpr float kMaxScaleMarks = 10000000;

// The groups of the geometry, in the order the run needs them: the sheet
// size after the station rows, the frames before they are drawn, the profile
// before the station pass. A header that cannot be drawn (a divisor of 0, a
// route of too many sheets) stops the run in the group that needs it.
enum class LayoutGroup { kSheetSize = 1, kFrames = 2, kProfile = 3 };

// The geometry the header gives, from the sheet size up to the group upTo:
// the same header always gives the same layout.
SheetLayout sheetLayout(const HeaderRecord& h, LayoutGroup upTo = LayoutGroup::kProfile);

// The x of the sheet circle's centre on every sheet: 25 mm left of the
// frame's right edge.
float sheetCircleX(const HeaderRecord& h);

// Puts the cursor on the first sheet.
void reset(SheetCursor& cursor, const SheetLayout& layout);

// Steps the cursor to the next sheet up.
void advance(SheetCursor& cursor, const SheetLayout& layout);

// True when chainage c is where the cursor's sheet ends.
inline bool endsSheet(const SheetCursor& cursor, float c) { return c == cursor.nextBreak; }

// True when a station at chainage c breaks the drawing onto the next sheet:
// it ends the current sheet and is not the route's end, which the last sheet
// ends on.
bool isSheetBreak(const RunContext& ctx, float c);

