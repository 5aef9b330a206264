// Text files of the run: the item reader and the script writer.
#pragma once

#include <csignal>
#include <cstdio>
#include <string>

// A data or working file opened for reading, taken item by item. `contents`
// holds the part of the file read so far and not yet dropped (each item is
// read in whole before it is taken); `lineNumber` counts the line ends
// consumed so far, for error messages.
struct TextReader {
  std::string name;
  std::FILE* file = nullptr;  // null once the whole file is in `contents`
  std::string contents;
  std::size_t position = 0;
  long lineNumber = 0;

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

// The next item of the file by the item rule: leading blanks skipped, a quoted
// item up to its closing quote, otherwise up to the next comma or CR LF with
// trailing blanks removed. Past the end: "Input past end of file".
std::string readItem(TextReader& reader);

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

// Appends text and the line end CR LF.
void writeLine(ScriptWriter& writer, const std::string& text);

// Appends text with no line end: the next write continues the same line.
void writePart(ScriptWriter& writer, const std::string& text);

// Writes what is buffered and closes the file; closing a closed writer does nothing.
void closeWriter(ScriptWriter& writer);

// Set from the keyboard break (Ctrl+C); the next write stops the run with "*Break*".
extern volatile std::sig_atomic_t breakRequested;

// Stops the run with "*Break*" when a break was requested.
void checkBreak();

// The file error for a failed open or write, from errno: "File not found",
// "Path not found", "Path/File access error", "Disk full", "Bad file name".
[[noreturn]] void failFile(const std::string& path, int error);
