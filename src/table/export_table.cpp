// export: the station rows of a data file as a CSV sheet.
#include "table/export_table.h"

#include "base/num_text.h"
#include "base/texts.h"
#include "plumbing/shown_text.h"
#include "table/cell_numbers.h"
#include "table/csv.h"
#include "table/station_columns.h"
#include "table/table_error.h"

ExportResult exportTable(const DataFile& data) {
  ExportResult result;
  const std::vector<StationColumn> columns = stationColumns(data.columnTable);

  std::vector<std::string> cells = {"chainage"};
  for (const StationColumn& column : columns) cells.push_back(textCell(column.heading));
  result.csv = csvLine(cells);

  std::size_t count = data.stations.size();
  if (!data.reachesRouteLength) {
    // Empty lines at the end of the file are no stations of the route.
    while (count > 0 && data.stations[count - 1].text.empty()) --count;
    const float last = count > 0 ? data.stations[count - 1].chainage : 0;
    result.warnings.push_back(data.name + ": the running chainage reaches " + numText(last) +
                              " but never comes within 0.05 of the route length " +
                              numText(data.header.routeLength) + "; all " +
                              std::to_string(count) + " rows are in the sheet");
  }
  for (std::size_t i = 0; i < count; ++i) {
    const StationLine& station = data.stations[i];
    cells.assign(1, numText(station.chainage));
    // A field that import would refuse is refused here, so that every sheet
    // written comes back.
    auto refuseField = [&](const StationColumn& column, const std::string& why) {
      refuse(data.name + ":" + std::to_string(station.line) + ": column " +
             std::to_string(column.index) + " (" + keyName(column.key) + "): " + why +
             ", which the sheet could not bring back; correct it in the data file");
    };
    for (const StationColumn& column : columns) {
      const std::string field = midText(station.text, static_cast<long double>(column.start),
                                        static_cast<long double>(column.width));
      // A text keeps its leading blanks: they place it in the drawing. A
      // number is written bare, so that a spreadsheet reads it as one.
      if (column.numeric) {
        const std::string number = trimLeading(trimTrailing(field));
        if (!number.empty() && !isNumberText(number)) {
          refuseField(column, quotedCut(number) + " is not a number");
        }
        cells.push_back(number);
      } else {
        const std::string text = trimTrailing(field);
        if (std::optional<std::string> why = unfitText(text)) {
          refuseField(column, std::string("the text ") + quotedCut(text) + " " + *why);
        }
        cells.push_back(textCell(text));
      }
    }
    result.csv += csvLine(cells);
  }
  result.stations = static_cast<int>(count);
  return result;
}
