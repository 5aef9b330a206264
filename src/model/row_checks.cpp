// Station rows that are read without an error but not as they were meant.
#include "model/row_checks.h"

#include "base/num_text.h"
#include "base/pictures.h"
#include "base/texts.h"
#include "base/value_of.h"
#include "model/column_table.h"
#include "model/run_context.h"

namespace {

// Built by appending: g++ 12 -O3 warns falsely (-Wrestrict) at a literal + a
// temporary string.
std::string quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

// The field without the blanks at its ends.
std::string_view trimmed(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  // An empty or all-blank field has no first character to cut from, so it gives an empty view.
  // Otherwise the result points into the caller's text: "  12 " has its ends at 2 and 3, a length
  // of 2.
  if (first == std::string_view::npos) return {};
  return field.substr(first, field.find_last_not_of(' ') + 1 - first);
}


std::string columnName(std::size_t k, const std::string& key) {
  return "column " + std::to_string(k) + " (" + trimTrailing(key) + ")";
}

}  // namespace

// The blanks that fill a key to seven characters are part of the comparison, so "sdist  " does not
// pass for "dist   ".
bool isNumericKey(std::string_view key) {
  return keyIs(key, "dist   ") || keyIs(key, "ground ") || keyIs(key, "line   ") ||
         keyIs(key, "lslope ") || keyIs(key, "slope  ");
}

std::vector<std::size_t> numericColumns(const ColumnTable& table) {
  std::vector<std::size_t> numeric;
  // Entry 0 is skipped because columns are numbered from 1; the indices returned are the column
  // numbers that the field positions are worked out from.
  for (std::size_t k = 1; k < table.columns.size(); ++k) {
    if (isNumericKey(table.columns[k].columnKey)) numeric.push_back(k);
  }
  return numeric;
}

void checkTabs(RunContext& ctx, int i, std::string_view row) {
  // An editor shows a tab as a jump to the next column, but it is read as
  // the one character it is.
  const std::size_t tab = row.find('\t');
  if (tab == std::string_view::npos) return;
  // The text is built for the first such station only; later ones just raise its count. Only the
  // first tab of a row is told, its position counted from 1.
  noteData(ctx.dataNotes, kTabNote, i, [&] {
    return "a tab at position " + std::to_string(tab + 1) + " " + kTabMeaning +
           ", so the fields after it are read from other positions than they show; type "
           "blanks instead of tabs";
  });
}

std::string tabbedRow(const RunContext& ctx, const StationRows& rows) {
  // noteData keeps one note per kind and the rows are checked in order, so firstStation is the
  // earliest row with a tab. readStations stores a row's line before it calls checkTabs, so the
  // entry exists even when that same row stops the run.
  for (const DataNote& note : ctx.dataNotes) {
    if (note.kind != kTabNote) continue;
    return "line " + std::to_string(rows.line[note.firstStation]) + " holds a tab, which " +
           kTabMeaning;
  }
  return "";
}

// Runs once the row's distance and ground level have been read and added up, so `chainage` already
// includes `distance`. The column number is part of the kinds "number", "past" and "blank", which
// gives each column its own note; one field can raise more than one kind.
void checkStationRow(RunContext& ctx, int i, std::span<const std::size_t> numeric,
                     std::string_view row, float distance, float previous, float chainage) {
  const ColumnTable& table = ctx.columnTable;
  for (const std::size_t k : numeric) {
    // Each column takes eight positions, a separating one and seven for the field: column 2 starts
    // at 10, column 3 at 18.
    const std::size_t start = (k - 1) * 8 + 2;  // first character of the field, from 1
    if (row.size() < start) continue;           // the row ended before it
    // The check above keeps the start inside the row; a row that ends within the field gives a
    // shorter view.
    const std::string_view field = row.substr(start - 1, 7);
    const bool blank = field.find_first_not_of(' ') == std::string_view::npos;
    const std::string& key = table.columns[k].columnKey;
    auto k1 = [k] { return std::to_string(k); };

    // A blank field is no misread number; it is noted further down, and only for the distance and
    // ground columns.
    if (!blank && !isPlainNumber(field)) {
      noteData(ctx.dataNotes, "number " + k1(), i, [&] {
        return columnName(k, key) + ": " + quoted(trimmed(field)) +
               " is not one plain number; it is read as " + numText(valueOf(field)) +
               " (the number at its start, blanks inside it skipped, the rest ignored)";
      });
    }

    const std::size_t after = start + 7;  // the blank position after the field
    if (row.size() >= after) {
      const char c = row[after - 1];
      // Only characters that can belong to a number count here. In column 2, "1234.567" typed from
      // position 10 fills the field with "1234.56" and leaves the 7 at position 17.
      if ((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-') {
        noteData(ctx.dataNotes, "past " + k1(), i, [&] {
          return columnName(k, key) + ": " + quoted(std::string(1, c)) + " at position " +
                 std::to_string(after) + ", right after the field " + quoted(field) +
                 ", belongs to no field and is not read; the field reads " +
                 numText(valueOf(field)) +
                 ". A number typed one place too far right or left loses a character there "
                 "or is cut in two";
        });
      }
    }

    const bool dist = k == static_cast<std::size_t>(table.distColumn);
    const bool ground = k == static_cast<std::size_t>(table.groundColumn);
    // The row must reach the position after the field; one that ends earlier is not noted as
    // blank.
    if ((dist || ground) && blank && row.size() >= after) {
      noteData(ctx.dataNotes, "blank " + k1(), i, [&] {
        // The sum starts at 0, so a blank first distance leaves station 1 there. Later a blank
        // adds 0, so `chainage` still equals that of the row before.
        std::string made = dist ? (i == 1 ? "the station stands at chainage 0"
                                          : "the station takes the chainage of the row before "
                                            "it, " + chainageText(chainage))
                                : "the ground line drops to level 0 there";
        return columnName(k, key) + ": the field is blank in a row that goes on after it; "
               "it is read as 0, so " + made;
      });
    }
  }

  // A distance of 0 is not noted. With 120 before and a distance of -5, the note tells of going
  // back from 120 to 115. The kind needs no column number, as there is one distance column.
  if (distance < 0) {
    const std::size_t k = static_cast<std::size_t>(table.distColumn);
    noteData(ctx.dataNotes, "back", i, [&] {
      return columnName(k, table.columns[k].columnKey) + ": the distance " + numText(distance) +
             " takes the chainage back from " + chainageText(previous) + " to " +
             chainageText(chainage) +
             "; the stations are drawn in the order of their rows, so the profile runs "
             "backwards there";
    });
  }
}
