// A data file as lsection reads it: header, column table and station rows.
#include "table/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/fault.h"
#include "base/numbers.h"
#include "base/texts.h"
#include "base/value_of.h"
#include "io/files.h"
#include "model/stations.h"
#include "plumbing/entries.h"
#include "plumbing/part_file.h"
#include "plumbing/whole_file.h"
#include "table/table_error.h"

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
  WholeFile file = readRegularFile(path, kNoSizeLimit);
  if (file.error != 0) refuse(path + ": " + std::strerror(file.error));
  if (file.notAFile != 0) refuse(path + ": is " + entryKind(file.notAFile) + ", not a file");
  return std::move(file.bytes);
}

void writeWholeFile(const std::string& path, const std::string& bytes) {
  // What stands in the file's place: a file or a link is replaced by the
  // rename (a link itself, never what it points to); anything else is refused
  // before a byte is written.
  bool replacesFile = false;
  mode_t permissions = 0;
  struct stat entry;
  if (lstat(path.c_str(), &entry) == 0) {
    struct stat target;
    if (S_ISLNK(entry.st_mode)) {
      if (stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        refuse(path + ": is a link to " + entryKind(target.st_mode) +
               ", not to a file; name a file to write");
      }
    } else if (!S_ISREG(entry.st_mode)) {
      refuse(path + ": is " + entryKind(entry.st_mode) + ", not a file; name a file to write");
    } else {
      // A file the user may not write stays refused, as writing into it was.
      if (access(path.c_str(), W_OK) != 0) refuse(path + ": " + std::strerror(errno));
      replacesFile = true;
      permissions = entry.st_mode & 0777;
    }
  }

  // Written under a part of this run's own, which no other run takes: two
  // runs on one output each rename only their own complete file.
  PartFile file;
  if (!file.createOwn(path)) refuse(path + ": " + std::strerror(errno));
  // Stops the write: the part this command made is removed, so that the file
  // it stood for stays as it was.
  auto abandon = [&](const std::string& failed) {
    const int error = errno;
    file.abandon();
    refuse(failed + ": " + std::strerror(error));
  };
  // The new file keeps the permissions of the one it replaces.
  if (replacesFile && fchmod(file.descriptor(), permissions) != 0) abandon(path);
  if (!file.write(bytes) || !file.commit(path)) abandon(path);
}
