// One run per folder: an exclusive lock on the current folder while a run uses it.
#include "app/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/fault.h"
#include "io/files.h"

namespace {

[[noreturn]] void failLock(int error) {
  fail(FaultKind::kFileAccess,
       std::string("the current folder cannot be locked for the run: ") + std::strerror(error));
}

}  // namespace

FolderLock::FolderLock() {
  // O_CLOEXEC keeps the descriptor, and the lock with it, from passing to a program started by
  // exec.
  descriptor_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ < 0) failLock(errno);
  // Trying without blocking first lets the waiting message appear only when the lock is really
  // held elsewhere.
  if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
  if (errno != EWOULDBLOCK) {
    // Saved first because close may change errno. The close is done by hand since a constructor
    // left by an exception never runs the destructor.
    const int error = errno;
    close(descriptor_);
    failLock(error);
  }
  std::fputs("lsection: waiting for another run in this folder\n", stderr);
  while (flock(descriptor_, LOCK_EX) != 0) {
    const int error = errno;
    if (error != EINTR) {
      close(descriptor_);
      failLock(error);
    }
    if (breakRequested) {
      close(descriptor_);
      checkBreak();
    }
  }
}

FolderLock::~FolderLock() {
  if (descriptor_ >= 0) close(descriptor_);
}
