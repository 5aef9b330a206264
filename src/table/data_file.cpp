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
#include "table/table_error.h"

namespace {

// The next line of the data file, as the station reading takes it.
std::string nextLine(TextReader& reader) { return readLine(reader); }

[[noreturn]] void refuseFault(const std::string& path, const Fault& fault) {
  refuse(path + ": " + faultText(fault));
}

}  // namespace

std::string fileKind(mode_t mode) {
  if (S_ISREG(mode)) return "a file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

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
  // Opened without waiting for a writer, so that a FIFO is refused rather
  // than waited on; a device or a FIFO might never end.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) refuse(path + ": " + std::strerror(errno));
  struct stat info;
  if (fstat(fd, &info) != 0) {
    const int error = errno;
    close(fd);
    refuse(path + ": " + std::strerror(error));
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    refuse(path + ": is " + fileKind(info.st_mode) + ", not a file");
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string bytes;
  char piece[1 << 16];
  for (;;) {
    const ssize_t count = read(fd, piece, sizeof piece);
    if (count > 0) {
      bytes.append(piece, static_cast<std::size_t>(count));
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      const int error = errno;
      close(fd);
      refuse(path + ": " + std::strerror(error));
    }
  }
  close(fd);
  return bytes;
}

namespace {

// True when `name` still is the entry of the file this command created.
bool isOurs(const std::string& name, const struct stat& ours) {
  struct stat entry;
  return lstat(name.c_str(), &entry) == 0 && entry.st_dev == ours.st_dev &&
         entry.st_ino == ours.st_ino;
}

// Stops the write: the part this command made is removed, so that the file
// it stood for stays as it was.
[[noreturn]] void abandonPart(const std::string& failed, const std::string& part,
                              const struct stat& ours, int fd, int error) {
  if (fd >= 0) close(fd);
  if (isOurs(part, ours)) unlink(part.c_str());
  refuse(failed + ": " + std::strerror(error));
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
  struct stat first;
  struct stat second;
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string partName(const std::string& path) { return path + ".part"; }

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
        refuse(path + ": is a link to " + fileKind(target.st_mode) +
               ", not to a file; name a file to write");
      }
    } else if (!S_ISREG(entry.st_mode)) {
      refuse(path + ": is " + fileKind(entry.st_mode) + ", not a file; name a file to write");
    } else {
      // A file the user may not write stays refused, as writing into it was.
      if (access(path.c_str(), W_OK) != 0) refuse(path + ": " + std::strerror(errno));
      replacesFile = true;
      permissions = entry.st_mode & 0777;
    }
  }

  // The part left by a stopped run is replaced; a link of that name is
  // removed, not followed.
  const std::string part = partName(path);
  struct stat stale;
  if (lstat(part.c_str(), &stale) == 0) {
    if (!S_ISREG(stale.st_mode) && !S_ISLNK(stale.st_mode)) {
      refuse(part + ": is " + fileKind(stale.st_mode) + " where " + path +
             " is written first; remove it or name another file to write");
    }
    if (unlink(part.c_str()) != 0 && errno != ENOENT) refuse(part + ": " + std::strerror(errno));
  }
  int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) refuse(part + ": " + std::strerror(errno));
  struct stat ours;
  if (fstat(fd, &ours) != 0) {
    const int error = errno;
    close(fd);
    refuse(part + ": " + std::strerror(error));
  }
  // The new file keeps the permissions of the one it replaces.
  if (replacesFile && fchmod(fd, permissions) != 0) abandonPart(part, part, ours, fd, errno);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) abandonPart(part, part, ours, fd, count < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(count);
  }
  // On the disk before it takes the name: a crash leaves the old file or the new one.
  if (fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
    abandonPart(part, part, ours, fd, errno);
  }
  const int closed = close(fd);
  fd = -1;
  if (closed != 0) abandonPart(part, part, ours, fd, errno);
  if (rename(part.c_str(), path.c_str()) != 0) abandonPart(path, part, ours, fd, errno);
}
