// Text files of the run: the line reader and the script writer.
#pragma once

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "text/numbers.h"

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
// folder "Path not found", anything else unreadable "Path/File access error".
void openReader(TextReader& reader, const std::string& path);

// The next line of the file: it ends at CR LF, at a lone LF or at a lone CR
// (a last line may have no line end). Leading blanks are skipped, then the run
// of tabs at its start removed; characters 0 are dropped and trailing blanks
// removed. Commas and double quotes are ordinary characters. A call that finds
// only blanks left in the file: "Input past end of file".
std::string readLine(TextReader& reader);

// True when only blanks are left in the file, so that readLine would find no line.
bool onlyBlanksLeft(TextReader& reader);

// readLine without a copy: the line stays valid until the reader reads on or closes.
std::string_view readLineView(TextReader& reader);

// Reads the rest of the file into the reader's contents at once.
void readToEnd(TextReader& reader);

// Closes the reader and releases its contents.
void closeReader(TextReader& reader);

// Where a reader stands, for an error message: "road.dat, after line 80".
std::string readerPlace(const TextReader& reader);

// An output file: the script or a working file. Every line ends with CR LF.
struct ScriptWriter {
  std::string name;
  std::FILE* file = nullptr;
  std::string buffer;

  ScriptWriter() = default;
  ScriptWriter(const ScriptWriter&) = delete;
  ScriptWriter& operator=(const ScriptWriter&) = delete;
  ScriptWriter(ScriptWriter&& other) noexcept;
  ScriptWriter& operator=(ScriptWriter&& other) noexcept;
  // A run that stops on an error keeps what it wrote: the buffer is written
  // out and the file closed, errors ignored.
  ~ScriptWriter();
};

// Creates (or empties) a file for writing.
void createWriter(ScriptWriter& writer, const std::string& path);

// Writes the buffer out once it holds 64 KiB.
void flushWhenFull(ScriptWriter& writer);

// Stops the run with "*Break*" when a break was requested.
void checkBreak();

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

template <class Text>
void appendPart(std::string& out, const Text& text) {
  out.append(linePart(text));
}
inline void appendPart(std::string& out, NumPart number) { appendNumText(out, number.value); }

// Appends the parts in turn and the line end CR LF.
template <class... Texts>
void writeLine(ScriptWriter& writer, const Texts&... texts) {
  checkBreak();
  (appendPart(writer.buffer, texts), ...);
  writer.buffer.append("\r\n", 2);
  flushWhenFull(writer);
}

// Appends the texts in turn with no line end: the next write continues the same line.
template <class... Texts>
void writePart(ScriptWriter& writer, const Texts&... texts) {
  (appendPart(writer.buffer, texts), ...);
  flushWhenFull(writer);
}

// Writes what is buffered and closes the file; closing a closed writer does nothing.
void closeWriter(ScriptWriter& writer);

// Set from the keyboard break (Ctrl+C); the next write stops the run with "*Break*".
extern volatile std::sig_atomic_t breakRequested;

// The file error for a failed open or write, from errno: "File not found",
// "Path not found", "Path/File access error", "Disk full", "Bad file name".
[[noreturn]] void failFile(const std::string& path, int error);
