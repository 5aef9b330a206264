// The preview's files: the script read whole, and outputs written under a temporary name.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "plumbing/entries.h"
#include "plumbing/part_file.h"


// The script as read: its bytes and the identity of the file they came from.
struct ScriptFile {
  std::string text;
  FileIdentity identity;
};

// Reads the script whole, in blocks, so that a file cut or rewritten while it is read
// gives the bytes read so far (an incomplete script), never a fault. A regular file or
// a pipe is read; a folder or a device is a PreviewError that says what it is.
ScriptFile readScript(const std::string& path);

// Where a writer's bytes go.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

// Bytes kept in a string.
class StringSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// An output being written. It is written first under a part name of this run's own
// beside it ("NAME.part-PID-N"), made exclusively and never through a link, and renamed
// to its name by commit() only when it is complete: until then a file of that name stays
// as it was, two runs on one output each rename only their own complete part (the last
// to finish winning), and a write that fails, an error or Ctrl+C (SIGINT, SIGTERM and
// SIGHUP once removeOwnPartsOnSignals is called) removes the part. A file or a link of
// the output's name is replaced by the rename (the link itself, never what it points
// to), and the new file keeps a replaced file's permissions. The script (`script`, by
// any name or link), a folder, a named pipe, a device, a link to one of these, and a
// file the user may not write are refused with a PreviewError before anything is made.
// Errors are PreviewErrors about the output, with no line.
class OutputFile : public ByteSink {
 public:
  OutputFile(const std::string& path, const FileIdentity& script);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() override;

  void write(std::string_view bytes) override;

  // Writes out what is held, closes the file and renames it to its name.
  void commit();

  // Writes out what is held and closes the file; commit() then only renames it, so that
  // outputs of one run, each closed when written, are all renamed at its end.
  void close();

 private:
  void flush();
  void fail(const char* what, int error);

  std::string path_;
  PartFile file_;
  std::string held_;
  bool renamed_ = false;
};
