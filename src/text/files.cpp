// Text files of the run: the item reader and the script writer.
#include "text/files.h"

#include <sys/stat.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "text/fault.h"

volatile std::sig_atomic_t breakRequested = 0;

void checkBreak() {
  if (breakRequested) fail("*Break*");
}

void failFile(const std::string& path, int error) {
  std::string where = path + ": " + std::strerror(error);
  switch (error) {
    case ENOENT: {
      std::filesystem::path folder = std::filesystem::path(path).parent_path();
      std::error_code ignored;
      if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        fail("Path not found", where);
      }
      fail("File not found", where);
    }
    case ENOTDIR:
      fail("Path not found", where);
    case ENOSPC:
    case EDQUOT:
      fail("Disk full", where);
    case ENAMETOOLONG:
    case EINVAL:
      fail("Bad file name", where);
    default:
      fail("Path/File access error", where);
  }
}

TextReader::TextReader(TextReader&& other) noexcept
    : name(std::move(other.name)),
      file(other.file),
      contents(std::move(other.contents)),
      position(other.position),
      lineNumber(other.lineNumber) {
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
    other.file = nullptr;
  }
  return *this;
}

TextReader::~TextReader() {
  if (file != nullptr) std::fclose(file);
}

void openReader(TextReader& reader, const std::string& path) {
  reader = TextReader{};
  reader.name = path;
  if (path.empty()) fail("Bad file name", "an empty file name");
  // Only a regular file can be a data file: a device or a pipe may never end
  // or never open.
  struct stat before;
  if (stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
    fail("Path/File access error",
         path + (S_ISDIR(before.st_mode) ? ": is a folder, not a data file"
                                         : ": is not a regular file"));
  }
  reader.file = std::fopen(path.c_str(), "rb");
  if (reader.file == nullptr) failFile(path, errno);
  struct stat info;
  if (fstat(fileno(reader.file), &info) == 0 && S_ISDIR(info.st_mode)) {
    fail("Path/File access error", path + ": is a folder, not a data file");
  }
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

// Reads on until the next item lies whole in `contents`: up to a carriage
// return and the character after it (past the closing quote of a quoted
// item), or to the end of the file.
void readWholeItem(TextReader& reader) {
  for (;;) {
    const std::string& s = reader.contents;
    std::size_t from = s.find_first_not_of(' ', reader.position);
    if (from != std::string::npos && s[from] == '"') from = s.find('"', from + 1);
    if (from != std::string::npos) {
      std::size_t end = s.find('\r', from);
      // A carriage return right after a lone line feed does not end the item.
      while (end != std::string::npos && end > from && s[end - 1] == '\n') {
        end = s.find('\r', end + 1);
      }
      if (end != std::string::npos && end + 1 < s.size()) return;
    }
    if (!readMore(reader)) return;
  }
}

}  // namespace

std::string readerPlace(const TextReader& reader) {
  return reader.name + ", after line " + std::to_string(reader.lineNumber);
}

std::string readItem(TextReader& reader) {
  readWholeItem(reader);
  const std::string& s = reader.contents;
  std::size_t& p = reader.position;
  while (p < s.size() && s[p] == ' ') ++p;
  if (p >= s.size()) fail("Input past end of file", readerPlace(reader));

  std::string item;
  if (s[p] == '"') {
    ++p;
    std::size_t close = s.find('"', p);
    if (close == std::string::npos) close = s.size();
    item = s.substr(p, close - p);
    for (char c : item) reader.lineNumber += c == '\n';
    p = close < s.size() ? close + 1 : close;
    while (p < s.size() && s[p] == ' ') ++p;
    if (p < s.size() && s[p] == ',') {
      ++p;
    } else if (p + 1 < s.size() && s[p] == '\r' && s[p + 1] == '\n') {
      p += 2;
      ++reader.lineNumber;
    }
    return item;
  }

  // Most lines hold no tab at the start, no lone line feed and no character 0:
  // the item is then the text up to the comma or CR LF, less trailing blanks.
  std::size_t end = p;
  for (; end < s.size(); ++end) {
    const char c = s[end];
    if (c == ',' || c == '\r' || c == '\n' || c == '\0' || c == '\t') break;
  }
  if (end < s.size() && (s[end] == ',' || s[end] == '\r')) {
    std::size_t last = end;
    while (last > p && s[last - 1] == ' ') --last;
    item.assign(s, p, last - p);
    if (s[end] == ',') {
      p = end + 1;
    } else {
      p = end + 1;
      if (p < s.size() && s[p] == '\n') ++p;
      ++reader.lineNumber;
    }
    return item;
  }

  bool atStart = true;
  bool afterLoneLineFeed = false;
  while (p < s.size()) {
    char c = s[p];
    if (c == ',') {
      ++p;
      break;
    }
    if (c == '\r') {
      if (afterLoneLineFeed) {
        // A carriage return right after a lone line feed is dropped with it.
        afterLoneLineFeed = false;
        ++p;
        continue;
      }
      ++p;
      if (p < s.size() && s[p] == '\n') ++p;
      ++reader.lineNumber;
      break;
    }
    ++p;
    if (c == '\n') {
      afterLoneLineFeed = true;
      ++reader.lineNumber;
      continue;
    }
    afterLoneLineFeed = false;
    if (c == '\0') continue;
    if (atStart && c == '\t') continue;
    atStart = false;
    item.push_back(c);
  }
  return item.substr(0, item.find_last_not_of(' ') + 1);
}

namespace {

// Writes out what is buffered and closes the file, errors ignored.
void abandonWriter(ScriptWriter& writer) {
  if (writer.file == nullptr) return;
  std::fwrite(writer.buffer.data(), 1, writer.buffer.size(), writer.file);
  std::fclose(writer.file);
  writer.file = nullptr;
}

}  // namespace

ScriptWriter::ScriptWriter(ScriptWriter&& other) noexcept
    : name(std::move(other.name)), file(other.file), buffer(std::move(other.buffer)) {
  other.file = nullptr;
}

ScriptWriter& ScriptWriter::operator=(ScriptWriter&& other) noexcept {
  if (this != &other) {
    abandonWriter(*this);
    name = std::move(other.name);
    file = other.file;
    buffer = std::move(other.buffer);
    other.file = nullptr;
  }
  return *this;
}

ScriptWriter::~ScriptWriter() { abandonWriter(*this); }

void createWriter(ScriptWriter& writer, const std::string& path) {
  closeWriter(writer);
  writer.buffer.clear();
  writer.name = path;
  if (path.empty()) fail("Bad file name", "an empty file name");
  writer.file = std::fopen(path.c_str(), "wb");
  if (writer.file == nullptr) failFile(path, errno);
}

namespace {

void flushWriter(ScriptWriter& writer) {
  if (writer.buffer.empty()) return;
  std::size_t written = std::fwrite(writer.buffer.data(), 1, writer.buffer.size(), writer.file);
  if (written != writer.buffer.size()) {
    int error = errno;
    writer.buffer.clear();
    failFile(writer.name, error);
  }
  writer.buffer.clear();
}

}  // namespace

void writePart(ScriptWriter& writer, const std::string& text) {
  writer.buffer += text;
  if (writer.buffer.size() >= (1 << 16)) flushWriter(writer);
}

void writeLine(ScriptWriter& writer, const std::string& text) {
  checkBreak();
  writer.buffer += text;
  writer.buffer += "\r\n";
  if (writer.buffer.size() >= (1 << 16)) flushWriter(writer);
}

void closeWriter(ScriptWriter& writer) {
  if (writer.file == nullptr) return;
  std::FILE* file = writer.file;
  try {
    flushWriter(writer);
  } catch (...) {
    std::fclose(file);
    writer.file = nullptr;
    throw;
  }
  writer.file = nullptr;
  if (std::fclose(file) != 0) failFile(writer.name, errno);
}
