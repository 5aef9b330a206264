// Text files of the run: the line reader and the script writer.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/fault.h"
#include "base/num_text.h"
#include "base/value_of.h"
#include "plumbing/part_file.h"

// A data or working file opened for reading, taken line by line. `contents`
// holds the part of the file read so far and not yet dropped (each line is
// read in whole before it is taken); `lineNumber` counts the line ends
// consumed so far, for error messages.
struct TextReader {
  std::string name;
  std::FILE* file = nullptr;  // null once the whole file is in `contents`
  std::string contents;
  std::size_t position = 0;
  long lineNumber = 0;
  std::string line;  // the latest line, where it differs from its characters in `contents`

  TextReader() = default;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&& other) noexcept;
  ~TextReader();
};

// Opens a file for reading; a missing file is "File not found", a missing
// folder "Path not found", anything else unreadable (a folder, a pipe, a
// device) "Path/File access error".
void openReader(TextReader& reader, const std::string& path);

// The next line of the file: it ends at CR LF, at a lone LF or at a lone CR
// (a last line may have no line end). Leading blanks are skipped, then the run
// of tabs at its start removed; characters 0 are dropped and trailing blanks
// removed. Commas and double quotes are ordinary characters. A call that finds
// only blanks left in the file: "Input past end of file".
std::string readLine(TextReader& reader);

// True when only blanks are left in the file, so that readLine would find no line.
bool onlyBlanksLeft(TextReader& reader);

// readLine without a copy: the line stays valid until the reader reads on or
// closes.
std::string_view readLineView(TextReader& reader);

// Closes the reader and releases its contents.
void closeReader(TextReader& reader);

// Where a reader stands, for an error message: "road.dat, after line 80".
FaultPlace readerPlace(const TextReader& reader);

// The characters of a writer: a line's parts are copied into room made for
// them at the end, without the checks and the filling of a std::string.
struct TextBuffer {
  struct Free {
    void operator()(char* chars) const { std::free(chars); }
  };
  std::unique_ptr<char, Free> chars;
  std::size_t used = 0;
  std::size_t capacity = 0;

  TextBuffer() = default;
  TextBuffer(TextBuffer&& other) noexcept
      : chars(std::move(other.chars)),
        used(std::exchange(other.used, 0)),
        capacity(std::exchange(other.capacity, 0)) {}
  TextBuffer& operator=(TextBuffer&& other) noexcept {
    chars = std::move(other.chars);
    used = std::exchange(other.used, 0);
    capacity = std::exchange(other.capacity, 0);
    return *this;
  }

  const char* data() const { return chars.get(); }
  std::size_t size() const { return used; }
  bool empty() const { return used == 0; }
  void clear() { used = 0; }
  operator std::string_view() const { return {chars.get(), used}; }
};

// Makes room for n more characters in the buffer (at least doubling it when
// it grows) and returns where they go.
void growBuffer(TextBuffer& buffer, std::size_t n);
inline char* makeRoom(TextBuffer& buffer, std::size_t n) {
  if (buffer.capacity - buffer.used < n) growBuffer(buffer, n);
  return buffer.chars.get() + buffer.used;
}

// An output file: the script or a working file. Every line ends with CR LF.
// A writer that keeps what it writes (a working file) holds the whole text in
// `buffer`, of which the first `flushed` characters are in the file.
struct ScriptWriter {
  std::string name;
  PartFile file;  // open from createWriter to closeWriter
  TextBuffer buffer;
  bool keep = false;
  std::size_t flushed = 0;
  // The file it created (0 until it is created).
  dev_t device = 0;
  ino_t inode = 0;

  ScriptWriter() = default;
  ScriptWriter(const ScriptWriter&) = delete;
  ScriptWriter& operator=(const ScriptWriter&) = delete;
  ScriptWriter(ScriptWriter&& other) noexcept;
  ScriptWriter& operator=(ScriptWriter&& other) noexcept;
  // A run that stops on an error keeps what it wrote: the buffer is written
  // out and the file closed, errors ignored.
  ~ScriptWriter();
};

// Creates a file for writing, always a new one: an entry of that name that is
// a file or a link is removed first (the link itself, never what it points
// to, and a hard link's other names keep their data), and the file is made
// exclusively and never through a link. Any other entry of that name stops
// the run as refuseUnreplaceable does.
void createWriter(ScriptWriter& writer, const std::string& path);

// Stops the run with "Path/File access error" saying what it is when path
// names a folder, a named pipe, a device or a socket: an entry that a run
// cannot replace by a file of its own, and must neither write into nor wait on.
void refuseUnreplaceable(const std::string& path);

// A file that a writer created, for the clean-up: its name and a descriptor
// of it, held open so that no other file can be given its device and inode
// while it is held.
struct CreatedFile {
  std::string name;
  int descriptor = -1;

  CreatedFile(std::string name, int descriptor) : name(std::move(name)), descriptor(descriptor) {}
  CreatedFile(const CreatedFile&) = delete;
  CreatedFile& operator=(const CreatedFile&) = delete;
  CreatedFile(CreatedFile&& other) noexcept
      : name(std::move(other.name)), descriptor(std::exchange(other.descriptor, -1)) {}
  CreatedFile& operator=(CreatedFile&& other) noexcept;
  ~CreatedFile();
};

// The file the writer has just created (createWriter), held.
CreatedFile heldFile(const ScriptWriter& writer);

// Removes the file's name while it still stands for the file held (the same
// device and inode, and not a link); any other entry of that name stays.
void removeCreatedFile(const CreatedFile& file);

// Writes out what the buffer holds beyond `flushed`; a failed write stops the run.
void flushWriter(ScriptWriter& writer);

// Writes the buffer out once it holds 64 KiB not yet written.
inline void flushWhenFull(ScriptWriter& writer) {
  if (writer.buffer.size() - writer.flushed >= (1 << 16)) flushWriter(writer);
}

// The signal that asked the run to stop (SIGINT from Ctrl+C, SIGTERM, SIGHUP),
// 0 while none did; the next write stops the run with "*Break*".
extern volatile std::sig_atomic_t breakRequested;

// Stops the run with "*Break*" when a break was requested.
[[noreturn]] void stopOnBreak();
inline void checkBreak() {
  if (breakRequested) stopOnBreak();
}

// A part of a line as a view; a string literal without looking for its end.
template <std::size_t N>
std::string_view linePart(const char (&literal)[N]) {
  return std::string_view(literal, N - 1);
}
inline std::string_view linePart(std::string_view text) { return text; }

// A number as a part of a line: its numText appended without a temporary text.
struct NumPart {
  float value;
};
inline NumPart num(float x) { return {x}; }

// A number's text made once for several lines: each copies it whole.
struct NumTextCopy {
  char text[kNumTextSize];
  std::size_t length = 0;  // 0 until made: a number's text has a character at least
};
inline NumTextCopy numTextCopy(float x) {
  NumTextCopy copy;
  copy.length = copyNumText(x, copy.text);
  return copy;
}

// The most characters a part adds, and the part copied at p (which has room
// for that many): returns where the part ends.
template <class Text>
std::size_t partRoom(const Text& text) {
  return linePart(text).size();
}
inline std::size_t partRoom(NumPart) { return kNumTextSize; }
inline std::size_t partRoom(const NumTextCopy&) { return kNumTextSize; }
template <class Text>
char* putPart(char* p, const Text& text) {
  const std::string_view part = linePart(text);
  // An empty view may have no characters at all to copy from.
  if (!part.empty()) std::memcpy(p, part.data(), part.size());
  return p + part.size();
}
inline char* putPart(char* p, NumPart number) { return p + copyNumText(number.value, p); }
inline char* putPart(char* p, const NumTextCopy& number) {
  std::memcpy(p, number.text, kNumTextSize);
  return p + number.length;
}

// Appends the parts in turn to the buffer, and `end` after them: room for
// all of them is made first, then each is copied into it.
template <std::size_t N, class... Texts>
void appendParts(TextBuffer& out, const char (&end)[N], const Texts&... texts) {
  char* p = makeRoom(out, (partRoom(texts) + ... + (N - 1)));
  ((p = putPart(p, texts)), ...);
  p = putPart(p, end);
  out.used = static_cast<std::size_t>(p - out.chars.get());
}

// Appends the parts in turn and the line end CR LF.
template <class... Texts>
void writeLine(ScriptWriter& writer, const Texts&... texts) {
  checkBreak();
  appendParts(writer.buffer, "\r\n", texts...);
  flushWhenFull(writer);
}

// Appends the texts in turn with no line end: the next write continues the same line.
template <class... Texts>
void writePart(ScriptWriter& writer, const Texts&... texts) {
  appendParts(writer.buffer, "", texts...);
  flushWhenFull(writer);
}

// Writes what is buffered and closes the file; closing a closed writer does nothing.
void closeWriter(ScriptWriter& writer);

// Writes what is buffered, puts the file on the disk, closes it and renames
// it to `name`: a file of that name is replaced only by a complete one.
void commitWriter(ScriptWriter& writer, const std::string& name);

// The file error for a failed open or write, from errno: "File not found",
// "Path not found", "Path/File access error", "Disk full", "Bad file name".
[[noreturn]] void failFile(const std::string& path, int error);
