// The calls to the file system that writing a file makes, behind one seam, so
// that a test can fail any of them.
#include "plumbing/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// Callers reach the system through the object fileSystem() returns, which is realFiles until a
// FileSystemInPlace points current elsewhere. Both derived classes do their real work by calling
// the base methods. One returns -1 with a chosen errno in place of a matching call, and the other
// runs a callback just before a chosen call.
int FileSystem::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

ssize_t FileSystem::write(int fd, const void* bytes, std::size_t count) {
  return ::write(fd, bytes, count);
}

int FileSystem::flush(int fd) { return ::fsync(fd); }

int FileSystem::rename(const char* from, const char* to) { return std::rename(from, to); }

int FileSystem::close(int fd) { return ::close(fd); }

namespace {

FileSystem realFiles;
FileSystem* current = &realFiles;

}  // namespace

FileSystem& fileSystem() { return *current; }

// Saves whatever was current, which may itself be a replacement, so nested ones must end in
// reverse order. `files` is not owned and must outlive this object.
FileSystemInPlace::FileSystemInPlace(FileSystem& files) : before_(current) { current = &files; }

FileSystemInPlace::~FileSystemInPlace() { current = before_; }

FailingFileSystem::FailingFileSystem(FileCall call, int error, std::string pathPart)
    : call_(call), error_(error), pathPart_(std::move(pathPart)) {}

bool FailingFileSystem::matches(const char* path) const {
  return std::strstr(path, pathPart_.c_str()) != nullptr;
}

bool FailingFileSystem::failsOn(FileCall call, int fd) {
  // watched_ is -1 while nothing is watched, so without the fd < 0 test a call on descriptor -1
  // would count as a match.
  if (call != call_ || fd < 0 || fd != watched_) return false;
  ++failures;
  errno = error_;
  return true;
}

int FailingFileSystem::open(const char* path, int flags, mode_t mode) {
  if (call_ == FileCall::kOpen && matches(path)) {
    ++failures;
    errno = error_;
    return -1;
  }
  const int fd = FileSystem::open(path, flags, mode);
  // Later calls carry only a descriptor, so the path match is remembered here; a newer matching
  // open replaces it.
  if (fd >= 0 && matches(path)) watched_ = fd;
  return fd;
}

ssize_t FailingFileSystem::write(int fd, const void* bytes, std::size_t count) {
  if (failsOn(FileCall::kWrite, fd)) return -1;
  return FileSystem::write(fd, bytes, count);
}

int FailingFileSystem::flush(int fd) {
  if (failsOn(FileCall::kFlush, fd)) return -1;
  return FileSystem::flush(fd);
}

int FailingFileSystem::rename(const char* from, const char* to) {
  if (call_ == FileCall::kRename && matches(from)) {
    ++failures;
    errno = error_;
    return -1;
  }
  return FileSystem::rename(from, to);
}

int FailingFileSystem::close(int fd) {
  if (failsOn(FileCall::kClose, fd)) {
    // The descriptor is released all the same, as close does on an error.
    FileSystem::close(fd);
    watched_ = -1;
    return -1;
  }
  // The system may reuse the number for an unrelated file, whose calls would then fail too.
  if (fd == watched_) watched_ = -1;
  return FileSystem::close(fd);
}

InterleavingFileSystem::InterleavingFileSystem(int at, std::function<void()> between)
    : at_(at), between_(std::move(between)) {}

void InterleavingFileSystem::step() {
  // Calls made by between_ can come back here through fileSystem() and must not advance the count.
  if (inside_) return;
  // With at_ = 3, calls 1 and 2 pass straight through and the third waits for between_.
  if (++calls != at_) return;
  inside_ = true;
  between_();
  inside_ = false;
}

int InterleavingFileSystem::open(const char* path, int flags, mode_t mode) {
  step();
  return FileSystem::open(path, flags, mode);
}

ssize_t InterleavingFileSystem::write(int fd, const void* bytes, std::size_t count) {
  step();
  return FileSystem::write(fd, bytes, count);
}

int InterleavingFileSystem::flush(int fd) {
  step();
  return FileSystem::flush(fd);
}

int InterleavingFileSystem::rename(const char* from, const char* to) {
  step();
  return FileSystem::rename(from, to);
}

int InterleavingFileSystem::close(int fd) {
  step();
  return FileSystem::close(fd);
}
