// The calls to the file system that writing a file makes, behind one seam, so
// that a test can fail any of them.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

// The calls a write makes, as the system makes them: each returns what the
// system call returns (-1 and errno on a failure).
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t write(int fd, const void* bytes, std::size_t count);
  // Puts what was written on the disk (fsync).
  virtual int flush(int fd);
  virtual int rename(const char* from, const char* to);
  virtual int close(int fd);
};

// The file system every write goes through: the real one, unless a test has
// put another in its place.
FileSystem& fileSystem();

// Puts `files` in the real one's place while it lives (for tests).
class FileSystemInPlace {
 public:
  explicit FileSystemInPlace(FileSystem& files);
  FileSystemInPlace(const FileSystemInPlace&) = delete;
  FileSystemInPlace& operator=(const FileSystemInPlace&) = delete;
  ~FileSystemInPlace();

 private:
  FileSystem* before_;
};

// The calls a test can fail.
enum class FileCall { kOpen, kWrite, kFlush, kRename, kClose };

// A file system that fails one call with `error` whenever it is made for a
// path that holds `pathPart` (for write, flush and close: on a descriptor
// opened for such a path; for rename: from such a path); every other call is
// the real one's.
class FailingFileSystem : public FileSystem {
 public:
  FailingFileSystem(FileCall call, int error, std::string pathPart);

  int open(const char* path, int flags, mode_t mode) override;
  ssize_t write(int fd, const void* bytes, std::size_t count) override;
  int flush(int fd) override;
  int rename(const char* from, const char* to) override;
  int close(int fd) override;

  int failures = 0;  // how many calls it failed

 private:
  bool matches(const char* path) const;
  bool failsOn(FileCall call, int fd);

  FileCall call_;
  int error_;
  std::string pathPart_;
  int watched_ = -1;  // the descriptor opened for a matching path
};

// A file system that runs `between` once, just before the `at`-th call
// (counted from 1) made outside it: so a test puts a whole second run between
// any two steps of a first. The calls `between` makes are not counted.
class InterleavingFileSystem : public FileSystem {
 public:
  InterleavingFileSystem(int at, std::function<void()> between);

  int open(const char* path, int flags, mode_t mode) override;
  ssize_t write(int fd, const void* bytes, std::size_t count) override;
  int flush(int fd) override;
  int rename(const char* from, const char* to) override;
  int close(int fd) override;

  int calls = 0;  // the calls made outside `between`

 private:
  void step();

  int at_;
  std::function<void()> between_;
  bool inside_ = false;
};
