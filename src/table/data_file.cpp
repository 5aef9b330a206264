// A data file as lsection reads it: header, column table and station rows.
#include "table/data_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "input/stations.h"
#include "table/table_error.h"
#include "text/fault.h"
#include "text/files.h"
#include "text/numbers.h"
#include "text/texts.h"
#include "text/value_of.h"

namespace {

// The next line of the data file, as the station reading takes it.
std::string nextLine(TextReader& reader) { return readLine(reader); }

[[noreturn]] void refuseFault(const std::string& path, const Fault& fault) {
  refuse(path + ": " + faultText(fault));
}

}  // namespace

DataFile readDataFile(const std::string& path) {
  DataFile data;
  data.name = path;
  TextReader reader;
  try {
    openReader(reader, path);
    for (int i = 0; i < 22; ++i) data.headLines.push_back(nextLine(reader));
  } catch (const Fault& fault) {
    if (fault.kind == FaultKind::kInputPastEnd) {
      refuse(path + ": the file ends at line " + std::to_string(reader.lineNumber) +
             ", before its 14 header lines and 8 column-table lines are complete");
    }
    refuseFault(path, fault);
  }

  try {
    // The lines are parsed by lsection's own readers, from the text as read.
    TextReader head;
    head.name = path;
    for (const std::string& line : data.headLines) head.contents += line + "\r\n";
    data.header = readHeader(head);
    data.columnTable = readColumnTable(head, data.header.rowCount);
  } catch (const Fault& fault) {
    refuseFault(path, fault);
  }
  const ColumnTable& t = data.columnTable;
  for (const char* key : {"dist", "ground"}) {
    if ((key[0] == 'd' ? t.distColumn : t.groundColumn) == 0) {
      refuse(path + ": the column table has no column keyed " + key +
             " on line 20, so lsection cannot read its station rows");
    }
  }

  float chainage = 0;
  try {
    for (;;) {
      StationLine row;
      row.line = reader.lineNumber + 1;
      try {
        row.text = nextLine(reader);
      } catch (const Fault& fault) {
        if (fault.kind != FaultKind::kInputPastEnd) throw;
        break;
      }
      const float distance = valueOf(midText(row.text, ((ext(t.distColumn) - 1) * 8) + 2, 7));
      chainage = single(ext(chainage) + distance);
      row.chainage = chainage;
      data.stations.push_back(std::move(row));
      if (endsTheRoute(chainage, data.header.routeLength)) {
        data.reachesRouteLength = true;
        break;
      }
    }
  } catch (const Fault& fault) {
    refuseFault(path, fault);
  }
  return data;
}

std::string readWholeFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) refuse(path + ": is a folder, not a file");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) refuse(path + ": " + std::strerror(errno));
  std::string bytes;
  char piece[1 << 16];
  std::size_t count;
  while ((count = std::fread(piece, 1, sizeof piece, file)) > 0) bytes.append(piece, count);
  const bool failed = std::ferror(file) != 0;
  const int readError = errno;
  std::fclose(file);
  if (failed) refuse(path + ": " + std::strerror(readError));
  return bytes;
}

void writeWholeFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) refuse(path + ": " + std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeError = errno;
  if (std::fclose(file) != 0 || !written) {
    std::remove(path.c_str());
    refuse(path + ": " + std::strerror(written ? errno : writeError));
  }
}
