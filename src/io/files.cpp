// Text files of the run: the line reader and the script writer.
#include "io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>

#include "base/fault.h"

volatile std::sig_atomic_t breakRequested = 0;

void stopOnBreak() {
  fail(FaultKind::kBreak);
}

void failFile(const std::string& path, int error) {
  const FaultPlace place = inFile(path);
  const std::string what = std::strerror(error);
  switch (error) {
    case ENOENT: {
      std::filesystem::path folder = std::filesystem::path(path).parent_path();
      std::error_code ignored;
      if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        failAt(FaultKind::kPathNotFound, place, what);
      }
      failAt(FaultKind::kFileNotFound, place, what);
    }
    case ENOTDIR:
      failAt(FaultKind::kPathNotFound, place, what);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // past the largest file the system lets the run write
      failAt(FaultKind::kDiskFull, place, what);
    case ENAMETOOLONG:
    case EINVAL:
      failAt(FaultKind::kBadFileName, place, what);
    default:
      failAt(FaultKind::kFileAccess, place, what);
  }
}

TextReader::TextReader(TextReader&& other) noexcept
    : name(std::move(other.name)),
      file(other.file),
      contents(std::move(other.contents)),
      position(other.position),
      lineNumber(other.lineNumber),
      line(std::move(other.line)) {
  other.file = nullptr;
}

TextReader& TextReader::operator=(TextReader&& other) noexcept {
  if (this != &other) {
    if (file != nullptr) std::fclose(file);
    name = std::move(other.name);
    file = other.file;
    contents = std::move(other.contents);
    position = other.position;
    lineNumber = other.lineNumber;
    line = std::move(other.line);
    other.file = nullptr;
  }
  return *this;
}

TextReader::~TextReader() {
  if (file != nullptr) std::fclose(file);
}

namespace {

[[noreturn]] void failNotAFile(const std::string& path, mode_t mode) {
  failAt(FaultKind::kFileAccess, inFile(path),
         S_ISDIR(mode) ? std::string("is a folder, not a data file")
                       : "is " + std::string(entryKind(mode)) + ", not a regular file");
}

}  // namespace

void openReader(TextReader& reader, const std::string& path) {
  reader = TextReader{};
  reader.name = path;
  if (path.empty()) fail(FaultKind::kBadFileName, "an empty file name");
  // Only a regular file can be a data file: a device or a pipe may never end
  // or never open.
  struct stat before;
  if (stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
    failNotAFile(path, before.st_mode);
  }
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) failFile(path, errno);
  reader.file = fdopen(descriptor, "rb");
  if (reader.file == nullptr) {
    const int error = errno;
    close(descriptor);
    failFile(path, error);
  }
  struct stat info;
  if (fstat(descriptor, &info) == 0 && !S_ISREG(info.st_mode)) failNotAFile(path, info.st_mode);
}

void closeReader(TextReader& reader) { reader = TextReader{}; }

namespace {

// Drops what was taken and appends the next piece of the file; false when
// the file has no more.
bool readMore(TextReader& reader) {
  if (reader.file == nullptr) return false;
  reader.contents.erase(0, reader.position);
  reader.position = 0;
  const std::size_t piece = std::max<std::size_t>(1 << 16, reader.contents.size());
  const std::size_t had = reader.contents.size();
  reader.contents.resize(had + piece);
  const std::size_t count = std::fread(reader.contents.data() + had, 1, piece, reader.file);
  reader.contents.resize(had + count);
  if (count == 0) {
    const int error = std::ferror(reader.file) ? errno : 0;
    std::fclose(reader.file);
    reader.file = nullptr;
    if (error != 0) failFile(reader.name, error);
  }
  return count > 0;
}

// The first carriage return or line feed of s from `from` on, or its size:
// looked for in short stretches, so that a file with only one kind of line
// end is not searched to its end for the other at every line.
std::size_t lineEnd(std::string_view s, std::size_t from) {
  const char* text = s.data();
  for (std::size_t at = from; at < s.size(); at += 256) {
    const std::size_t length = std::min<std::size_t>(256, s.size() - at);
    const char* cr = static_cast<const char*>(std::memchr(text + at, '\r', length));
    const std::size_t beforeCr = cr != nullptr ? static_cast<std::size_t>(cr - (text + at)) : length;
    const char* lf = static_cast<const char*>(std::memchr(text + at, '\n', beforeCr));
    if (lf != nullptr) return static_cast<std::size_t>(lf - text);
    if (cr != nullptr) return at + beforeCr;
  }
  return s.size();
}

// Reads on until the next line lies whole in `contents`: up to its line end
// and, after a carriage return, the character after it (which may be the line
// feed of a CR LF), or to the end of the file. Returns where the line ends:
// at its carriage return or line feed, or at the end of `contents`.
std::size_t readWholeLine(TextReader& reader) {
  std::size_t from = reader.position;
  for (;;) {
    const std::string& s = reader.contents;
    const std::size_t end = lineEnd(s, from);
    if (end < s.size() && (s[end] == '\n' || end + 1 < s.size())) return end;
    // readMore drops what was taken, so the scan goes on from the same offset.
    const std::size_t offset = end - reader.position;
    if (!readMore(reader)) return reader.position + offset;
    from = reader.position + offset;
  }
}

}  // namespace

FaultPlace readerPlace(const TextReader& reader) {
  return afterLine(reader.name, reader.lineNumber);
}

std::string_view readLineView(TextReader& reader) {
  std::size_t end = readWholeLine(reader);
  const std::string& s = reader.contents;
  std::size_t& p = reader.position;
  while (p < s.size() && s[p] == ' ') ++p;
  if (p >= s.size()) failAt(FaultKind::kInputPastEnd, readerPlace(reader));

  std::string_view line;
  if (s[p] != '\t' && std::memchr(s.data() + p, '\0', end - p) == nullptr) {
    // Most lines hold no tab at the start and no character 0.
    std::size_t last = end;
    while (last > p && s[last - 1] == ' ') --last;
    line = std::string_view(s).substr(p, last - p);
  } else {
    std::string& kept = reader.line;
    kept.clear();
    bool atStart = true;
    for (std::size_t i = p; i < end; ++i) {
      const char c = s[i];
      if (c == '\0') continue;
      if (atStart && c == '\t') continue;
      atStart = false;
      kept.push_back(c);
    }
    kept.erase(kept.find_last_not_of(' ') + 1);
    line = kept;
  }
  if (end < s.size()) {
    end += s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n' ? 2 : 1;
    ++reader.lineNumber;
  }
  p = end;
  return line;
}

bool onlyBlanksLeft(TextReader& reader) {
  for (;;) {
    const std::string& s = reader.contents;
    const std::size_t next = s.find_first_not_of(' ', reader.position);
    if (next != std::string::npos) {
      reader.position = next;  // readLine skips leading blanks all the same
      return false;
    }
    reader.position = s.size();
    if (!readMore(reader)) return true;
  }
}

std::string readLine(TextReader& reader) { return std::string(readLineView(reader)); }

namespace {

// Writes out what is buffered and closes the file, errors ignored.
void abandonWriter(ScriptWriter& writer) {
  if (!writer.file.isOpen()) return;
  writer.file.write(std::string_view(writer.buffer).substr(writer.flushed));
  writer.file.close();
}

}  // namespace

ScriptWriter::ScriptWriter(ScriptWriter&& other) noexcept
    : name(std::move(other.name)),
      file(std::move(other.file)),
      buffer(std::move(other.buffer)),
      keep(other.keep),
      flushed(other.flushed),
      device(other.device),
      inode(other.inode) {}

ScriptWriter& ScriptWriter::operator=(ScriptWriter&& other) noexcept {
  if (this != &other) {
    abandonWriter(*this);
    name = std::move(other.name);
    file = std::move(other.file);
    buffer = std::move(other.buffer);
    keep = other.keep;
    flushed = other.flushed;
    device = other.device;
    inode = other.inode;
  }
  return *this;
}

ScriptWriter::~ScriptWriter() { abandonWriter(*this); }

void refuseUnreplaceable(const std::string& path) {
  struct stat entry;
  if (lstat(path.c_str(), &entry) != 0) return;  // nothing there, or a fault the creation names
  if (S_ISREG(entry.st_mode) || S_ISLNK(entry.st_mode)) return;
  failAt(FaultKind::kFileAccess, inFile(path),
         "is " + std::string(entryKind(entry.st_mode)) +
             ", not a file, and the run needs the name for a file of its own; rename it or move "
             "it away");
}

void createWriter(ScriptWriter& writer, const std::string& path) {
  closeWriter(writer);
  writer.buffer.clear();
  writer.keep = false;
  writer.flushed = 0;
  writer.name = path;
  writer.device = 0;
  writer.inode = 0;
  if (path.empty()) fail(FaultKind::kBadFileName, "an empty file name");
  refuseUnreplaceable(path);
  // A stale file or link of the name goes, the link and never its target;
  // the new file is then made where no entry is, so no link is followed.
  if (!PartFile::clear(path)) failFile(path, errno);
  if (!writer.file.create(path)) failFile(path, errno);
  writer.device = writer.file.identity().device;
  writer.inode = writer.file.identity().inode;
}

CreatedFile& CreatedFile::operator=(CreatedFile&& other) noexcept {
  if (this != &other) {
    if (descriptor >= 0) close(descriptor);
    name = std::move(other.name);
    descriptor = std::exchange(other.descriptor, -1);
  }
  return *this;
}

CreatedFile::~CreatedFile() {
  if (descriptor >= 0) close(descriptor);
}

CreatedFile heldFile(const ScriptWriter& writer) {
  const int descriptor =
      writer.file.isOpen() ? fcntl(writer.file.descriptor(), F_DUPFD_CLOEXEC, 0) : -1;
  if (descriptor < 0) failFile(writer.name, errno);
  return CreatedFile(writer.name, descriptor);
}

void removeCreatedFile(const CreatedFile& file) {
  struct stat held;
  struct stat entry;
  if (file.descriptor < 0 || fstat(file.descriptor, &held) != 0) return;
  if (lstat(file.name.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode)) return;
  if (entry.st_dev != held.st_dev || entry.st_ino != held.st_ino) return;
  unlink(file.name.c_str());
}

void growBuffer(TextBuffer& buffer, std::size_t n) {
  const std::size_t capacity = std::max({buffer.capacity * 2, buffer.used + n, std::size_t{1} << 12});
  // A large buffer is moved by the system without a copy.
  char* grown = static_cast<char*>(std::realloc(buffer.chars.get(), capacity));
  if (grown == nullptr) throw std::bad_alloc();
  buffer.chars.release();
  buffer.chars.reset(grown);
  buffer.capacity = capacity;
}

void flushWriter(ScriptWriter& writer) {
  const std::size_t count = writer.buffer.size() - writer.flushed;
  if (count == 0) return;
  const bool written =
      writer.file.write(std::string_view(writer.buffer).substr(writer.flushed, count));
  const int error = errno;
  // What failed is not written again when the writer is abandoned.
  if (writer.keep) {
    writer.flushed = writer.buffer.size();
  } else {
    writer.buffer.clear();
  }
  if (!written) failFile(writer.name, error);
}

namespace {

// Writes what is buffered, then closes the file, on the disk when `toDisk`.
void closeWriting(ScriptWriter& writer, bool toDisk) {
  if (!writer.file.isOpen()) return;
  try {
    flushWriter(writer);
  } catch (...) {
    writer.file.close();
    throw;
  }
  if (!(toDisk ? writer.file.finish() : writer.file.close())) failFile(writer.name, errno);
}

}  // namespace

void closeWriter(ScriptWriter& writer) { closeWriting(writer, false); }

void commitWriter(ScriptWriter& writer, const std::string& name) {
  closeWriting(writer, true);
  if (!writer.file.commit(name)) failFile(name, errno);
}

