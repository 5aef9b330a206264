// import: a data file from a template's header and column table and the rows of a CSV sheet.
#include "table/import_table.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/fault.h"
#include "base/num_text.h"
#include "base/numbers.h"
#include "base/pictures.h"
#include "base/texts.h"
#include "base/value_of.h"
#include "io/working_files.h"
#include "layout/sheet_breaks.h"
#include "layout/sheet_layout.h"
#include "model/stations.h"
#include "plumbing/shown_text.h"
#include "table/cell_numbers.h"
#include "table/station_columns.h"
#include "table/table_error.h"

namespace {

std::string trimmed(const std::string& cell) { return trimLeading(trimTrailing(cell)); }

// The cast to `unsigned char` is needed because `std::tolower` is undefined for negative values,
// which the bytes of non-ASCII text can be where `char` is signed.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The key a heading names in its closing brackets ("GROUND LEVEL (m) [ground]"),
// or nothing when it names none.
std::optional<std::string> headingKey(const std::string& heading) {
  // The bracket must be the very last character, so the caller passes headings already trimmed.
  if (heading.empty() || heading.back() != ']') return std::nullopt;
  const std::size_t open = heading.rfind('[');
  if (open == std::string::npos) return std::nullopt;
  // The last opening bracket counts, and the length leaves out both brackets: in "LEVEL [ground]"
  // `open` is 6 and the size 14, which gives 14 - 6 - 2 = 6 characters, "ground".
  return heading.substr(open + 1, heading.size() - open - 2);
}

// One CSV row taken in: the line it starts on, its fields in column order.
struct SheetRow {
  long line = 0;
  // One entry a station column, already checked to fit its width; a number has its decimal point
  // by now, and a distance left blank may have been filled in from the chainages.
  std::vector<std::string> fields;
  float chainage = 0;
};

// The chainage as the drawing places the station: rounded to 0.1 m, as the
// station working file holds it.
float drawnChainage(float chainage) { return valueOf(usingText(kData2ChainagePicture, chainage)); }

// Takes the header as it will be written, with any new route length, since the sheet count is
// worked out from it. Stations are passed at their rounded chainage, so that a break is matched
// against the place where the station is drawn.
void warnBreaksWithoutStation(const HeaderRecord& header, const std::vector<SheetRow>& rows,
                              const std::string& csvName, std::vector<std::string>& warnings) {
  float sheetCount = 0;
  try {
    sheetCount = sheetLayout(header, LayoutGroup::kSheetSize).sheetCount;
  } catch (const Fault&) {
    return;  // lsection itself stops on this header and says why
  }
  std::vector<PlacedStation> stations;
  for (const SheetRow& row : rows) stations.push_back({drawnChainage(row.chainage), row.line});
  for (const std::string& text : breaksWithoutStation(header, sheetCount, stations)) {
    warnings.push_back(csvName + ": " + text);
  }
}

}  // namespace

// Works in stages: match the header row to the template's columns, turn each row into a
// `SheetRow`, check that the route ends at the last row and nowhere earlier, then lay out the
// text. The first problem found stops the import through `refuse`, so a caller gets a complete
// result or none.
ImportResult importTable(const DataFile& templ, const CsvTable& csv, const std::string& csvName,
                         bool setRouteLength) {
  ImportResult result;
  const std::vector<StationColumn> columns = stationColumns(templ.columnTable);
  const std::size_t n = columns.size();
  const char separator = csv.separator;

  // The header row: the first that holds anything.
  const std::size_t records = recordCount(csv);
  std::size_t record = 0;
  while (record < records && blankRecord(csv, record)) ++record;
  if (record == records) refuse(csvName + ": holds no header row and no station rows");
  // Its columns, up to the last that is not blank.
  std::size_t headed = cellCount(csv, record);
  // Blank columns at the right of the header row are not counted; a blank heading between others
  // still is, so the positions of the columns stay true.
  while (headed > 0 && cellText(trimmed(std::string(cellOf(csv, record, headed - 1)))).empty()) {
    --headed;
  }
  const std::string headerPlace = csvName + ":" + std::to_string(recordLine(csv, record));
  if (headed != n && headed != n + 1) {
    refuse(headerPlace + ": the header row has " + std::to_string(headed) +
           " columns, but the station rows of " + templ.name + " have " + std::to_string(n) +
           " fields: the sheet needs " + std::to_string(n) + " columns, or " +
           std::to_string(n + 1) + " with the chainage first");
  }
  std::vector<std::string> heading;
  for (std::size_t c = 0; c < headed; ++c) {
    heading.push_back(cellText(trimmed(std::string(cellOf(csv, record, c)))));
  }
  // From here on, field j of a station row is CSV column `first + j`.
  const std::size_t first = heading.size() - n;  // 1 when a chainage column comes first
  const bool hasChainage = first == 1;

  // Columns are counted from 0 in the code and from 1 in messages.
  auto place = [&](long line, std::size_t csvColumn, const std::string& name) {
    return csvName + ":" + std::to_string(line) + ": column " + std::to_string(csvColumn + 1) +
           " (" + name + ")";
  };
  // Columns are matched by position. A key in brackets only confirms the match, ignoring case and
  // blanks, so a heading without one is accepted as it stands.
  for (std::size_t j = 0; j < n; ++j) {
    const std::optional<std::string> key = headingKey(heading[first + j]);
    if (key && lower(trimmed(*key)) != lower(keyName(columns[j].key))) {
      refuse(place(recordLine(csv, record), first + j, heading[first + j]) +
             ": the column is keyed " +
             trimmed(*key) + ", but field " + std::to_string(j + 1) + " of the station rows of " +
             templ.name + " is " + columns[j].heading);
    }
  }
  // `n` stands for "not found". The dist field is required, as every running chainage is summed
  // from it; the ground field may be missing and its check is then left out.
  std::size_t distField = n;
  for (std::size_t j = 0; j < n; ++j) {
    if (columns[j].index == nearestInt(templ.columnTable.distColumn)) distField = j;
  }
  if (distField == n) refuse(templ.name + ": the dist column lies inside a remark's text");
  std::size_t groundField = n;  // n when the ground column lies inside a remark's text
  for (std::size_t j = 0; j < n; ++j) {
    if (columns[j].index == nearestInt(templ.columnTable.groundColumn)) groundField = j;
  }

  std::vector<SheetRow> rows;
  float chainage = 0;
  // Kept as text, so that a distance is computed from the decimals as typed. The "0" makes the
  // first row's distance equal to its chainage.
  std::string previousChainage = "0";
  long differing = 0;
  long firstDiffering = 0;
  for (++record; record < records; ++record) {
    if (blankRecord(csv, record)) continue;
    const long line = recordLine(csv, record);
    const std::size_t count = cellCount(csv, record);
    // Cells past the headed columns are tolerated while they are blank; a value there would
    // otherwise be lost without notice.
    for (std::size_t c = first + n; c < count; ++c) {
      if (!trimmed(cellText(trimmed(std::string(cellOf(csv, record, c))))).empty()) {
        refuse(csvName + ":" + std::to_string(line) + ": the row has values in " +
               std::to_string(count) + " columns, the header row names " +
               std::to_string(first + n));
      }
    }
    // A text keeps its leading blanks, as its field holds them; a number is
    // taken without its blanks. An apostrophe that keeps a spreadsheet from
    // reading a cell as a formula is dropped again.
    std::vector<std::string> cells;
    for (std::size_t c = 0; c < std::min(count, first + n); ++c) {
      // A chainage column lies before `first` and so counts as a number.
      const bool text = c >= first && !columns[c - first].numeric;
      const std::string cell(cellOf(csv, record, c));
      cells.push_back(cellText(text ? trimTrailing(cell) : trimmed(cell)));
    }
    // A row shorter than the header row gets empty cells, so that every index below is valid.
    cells.resize(first + n);
    auto numberCell = [&](std::size_t c, const std::string& name) {
      // Works on a copy, so that the message can quote the cell as it was typed. An empty cell
      // passes.
      std::string text = cells[c];
      // A spreadsheet that separates with semicolons writes a decimal comma.
      if (separator == ';') std::replace(text.begin(), text.end(), ',', '.');
      if (!text.empty() && !isNumberText(text)) {
        refuse(place(line, c, name) + ": " + quotedCut(cells[c]) + " is not a number");
      }
      return text;
    };

    SheetRow row;
    row.line = line;
    const std::string chainageCell = hasChainage ? numberCell(0, "chainage") : "";
    for (std::size_t j = 0; j < n; ++j) {
      const StationColumn& column = columns[j];
      const std::size_t c = first + j;
      std::string text;
      if (column.numeric) {
        text = numberCell(c, keyName(column.key));
      } else {
        text = cells[c];
        if (std::optional<std::string> why = unfitText(text)) {
          refuse(place(line, c, keyName(column.key)) + ": the text " + quotedCut(text) + " " + *why +
                 ", which a data file cannot hold");
        }
      }
      // A typed distance takes precedence; the chainages only fill a blank one. After a chainage
      // of 20, a chainage of 45.5 with no distance gives 25.5.
      if (j == distField && text.empty() && !chainageCell.empty()) {
        std::optional<std::string> distance = decimalDifference(chainageCell, previousChainage);
        if (!distance) {
          refuse(place(line, 0, "chainage") + ": the chainage " + chainageCell +
                 " has more digits than a distance can be computed from");
        }
        // Checked apart from the general width test below, because the user never typed this
        // number and needs to see the chainages it came from.
        if (distance->size() > column.width) {
          refuse(place(line, c, keyName(column.key)) + ": the distance " + *distance +
                 " from the chainages " + previousChainage + " and " + chainageCell +
                 " is wider than its field of " + std::to_string(column.width));
        }
        text = *distance;
      }
      // The layout at the end relies on this: a field longer than its column would make the
      // unsigned subtraction there wrap round, or overwrite the next field.
      if (text.size() > column.width) {
        refuse(place(line, c, keyName(column.key)) + ": " + quotedCut(text) + " is " +
               std::to_string(text.size()) + " characters, wider than its field of " +
               std::to_string(column.width));
      }
      row.fields.push_back(text);
    }
    // The same single-precision sum as in `readDataFile`, so that the checks on the route's end
    // below see the chainages that a reading of the written file would reach.
    chainage = single(ext(chainage) + valueOf(row.fields[distField]));
    row.chainage = chainage;
    // lsection stops on a distance, chainage or ground level that its
    // working file data2.kil cannot hold.
    auto fitData2 = [&](const Data2Field& field, float value, std::size_t j,
                        const std::string& text) {
      if (!data2FieldText(field, value)) {
        refuse(place(line, first + j, keyName(columns[j].key)) + ": the " + field.name + " " +
               text + " is outside the range " + field.range +
               " that lsection can write to its working file data2.kil" + field.advice);
      }
    };
    fitData2(kData2Distance, valueOf(row.fields[distField]), distField, row.fields[distField]);
    // A chainage out of range is reported at the dist column, since it is the sum of the distances
    // and not the chainage cell.
    fitData2(kData2Chainage, chainage, distField, exactText(chainage));
    if (groundField < n) {
      fitData2(kData2Ground, valueOf(row.fields[groundField]), groundField,
               row.fields[groundField]);
    }
    // Compares only rows that give both a chainage and a distance. The count goes up in the last
    // condition, so only for a row that differs, and the first such row leaves its line. With
    // distances 20 and 25, a chainage of 46 differs from the sum 45 and is counted.
    if (!chainageCell.empty() && !cells[first + distField].empty() &&
        std::fabs(valueOf(chainageCell) - chainage) > 0.0005f && differing++ == 0) {
      firstDiffering = line;
    }
    // The next blank distance is measured from the chainage as typed, even where that differs from
    // the sum.
    previousChainage = chainageCell.empty() ? exactText(chainage) : chainageCell;
    rows.push_back(std::move(row));
  }
  if (rows.empty()) refuse(csvName + ": holds no station rows after its header row");
  if (differing > 0) {
    result.warnings.push_back(csvName + ": " + std::to_string(differing) + " row" +
                              (differing == 1 ? "" : "s") +
                              " with a chainage other than the sum of the distances, first at "
                              "line " + std::to_string(firstDiffering) +
                              "; the distances are used");
  }

  HeaderRecord header = templ.header;
  // Takes the summed chainage of the last row, not the one typed in the sheet.
  if (setRouteLength) header.routeLength = rows.back().chainage;
  const std::string distName = keyName(columns[distField].key);
  // Needed even when the route length was just taken from the last row: with rows at 99.98 and
  // 100, the first already lies within 0.05 of the end.
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    if (endsTheRoute(rows[i].chainage, header.routeLength)) {
      refuse(place(rows[i].line, first + distField, distName) +
             ": the running chainage reaches the route length " + exactText(header.routeLength) +
             " here, before the last row (line " + std::to_string(rows.back().line) +
             "); lsection would stop reading at this row");
    }
  }
  if (!endsTheRoute(rows.back().chainage, header.routeLength)) {
    refuse(place(rows.back().line, first + distField, distName) +
           ": the running chainage ends at " + exactText(rows.back().chainage) +
           " and never comes within 0.05 of the route length " + exactText(header.routeLength) +
           " of " +
           templ.name + "; correct the distances, or take the last chainage as the route "
           "length with --route-length");
  }

  // The template's head lines are carried over as read; only the route length in the second is
  // rewritten, and only when it changed.
  std::vector<std::string> lines = templ.headLines;
  if (header.routeLength != templ.header.routeLength) {
    const std::string text = exactText(header.routeLength);
    if (text.size() > 10) {
      refuse(csvName + ": the route length " + text +
             " is wider than the 10 characters of its header field");
    }
    std::string& line2 = lines[1];
    // The field is characters 11 to 20. A shorter line is padded first, since `replace` throws
    // when it starts past the end of the string. The number is set to the right: "1250.5" gets
    // four blanks before it.
    if (line2.size() < 20) line2.resize(20, ' ');
    line2.replace(10, 10, std::string(10 - text.size(), ' ') + text);
  }
  warnBreaksWithoutStation(header, rows, csvName, result.warnings);

  // New rows start with the same character as the template's first station row, if that is a
  // visible ASCII one; otherwise with S.
  char marker = 'S';
  if (!templ.stations.empty() && !templ.stations[0].text.empty()) {
    const char c = templ.stations[0].text[0];
    if (c > 32 && c < 127) marker = c;
  }
  const std::size_t endMark = endMarkPosition(columns);
  for (const std::string& line : lines) result.data += line + "\r\n";
  for (const SheetRow& row : rows) {
    // Each row starts as blanks up to the end mark, and the fields are then laid over it, so an
    // empty field stays blank.
    std::string text(endMark, ' ');
    text[0] = marker;
    text[endMark - 1] = '|';
    for (std::size_t j = 0; j < n; ++j) {
      const StationColumn& column = columns[j];
      const std::string& field = row.fields[j];
      // Numbers are set to the right of their field, texts to the left; `start` counts from 1.
      // With start 11 and width 7, "20.00" goes to offset 10 + 7 - 5 = 12 and ends at the field's
      // last character.
      const std::size_t at = column.numeric ? column.start - 1 + column.width - field.size()
                                            : column.start - 1;
      // Replaces as many characters as it puts in, so the row's length and the end mark's place do
      // not change.
      text.replace(at, field.size(), field);
    }
    result.data += text + "\r\n";
  }
  result.stations = static_cast<int>(rows.size());
  result.routeLength = header.routeLength;
  return result;
}
