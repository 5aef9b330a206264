// The one writer of a file made afresh: under a part name, put on the disk and
// renamed to its own name only when complete.
#pragma once

#include <string>
#include <string_view>

#include "plumbing/entries.h"

// A file written afresh, all its calls through fileSystem(). Each call
// returns false with errno set when the system refuses it; the caller says
// what failed in its own words. A file not committed stays under its part
// name (abandon removes it).
class PartFile {
 public:
  PartFile() = default;
  PartFile(PartFile&& other) noexcept;
  PartFile& operator=(PartFile&& other) noexcept;
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;
  // Closes a file still open, errors ignored; the part stays.
  ~PartFile();

  // Releases the file: a part left is no longer told from another's.
  void release();

  // Removes a file or a link of the name `part` (the link itself, never what
  // it points to, and a hard link's other names keep their data), so that
  // create can make it afresh; no entry of that name counts as done. The
  // caller refuses any other entry of that name first.
  static bool clear(const std::string& part);

  // Makes `part` for writing, exclusively and never through a link: where
  // an entry of that name stands, clear it first.
  bool create(const std::string& part);

  // Makes a part of this run's own for `name`, beside it: `name` + ".part-"
  // and a number that no other run takes (the process and a count), made
  // exclusively and never through a link; a name that is taken is passed over
  // for the next. part() then names it, and the signal handlers remove it
  // until it is renamed or abandoned.
  bool createOwn(const std::string& name);

  // Writes all of `bytes`.
  bool write(std::string_view bytes);

  // Puts what was written on the disk, then closes the file; a file system
  // that cannot put a file on the disk on request counts as done.
  bool finish();

  // Closes the file without putting it on the disk.
  bool close();

  // Renames the part to `name`, finishing it first when it is open: the
  // entry of that name is replaced (a link itself, never what it points to).
  // Only the file this writer made is renamed: a part whose name no longer
  // stands for it (by device and inode) fails with ENOENT.
  bool commit(const std::string& name);

  // Closes the file, errors ignored, and removes the part while its name
  // still stands for this file.
  void abandon();

  bool isOpen() const { return fd_ >= 0; }
  int descriptor() const { return fd_; }
  const std::string& part() const { return part_; }
  const FileIdentity& identity() const { return identity_; }

 private:
  std::string part_;
  struct PendingPart* pending_ = nullptr;  // a part of its own, for the signal handlers
  int fd_ = -1;
  // A second descriptor of the file, held until it is committed or abandoned,
  // so that no other file can be given its device and inode meanwhile.
  int held_ = -1;
  FileIdentity identity_;
};

// Installs handlers for SIGINT, SIGTERM and SIGHUP that remove the parts of
// this run's own (createOwn) not yet renamed or abandoned, then end the program
// by the signal as it would have ended. A signal ignored (as under nohup)
// stays ignored.
void removeOwnPartsOnSignals();
