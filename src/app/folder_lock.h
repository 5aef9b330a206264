// One run per folder: an exclusive lock on the current folder while a run uses it.
#pragma once

// Holds an exclusive advisory lock (flock) on an open descriptor of the
// current folder itself, so that no lock file is left behind and a run that
// is stopped or killed releases it. While another run holds it, the
// constructor says once on standard error that it is waiting, then waits.
// Ctrl+C while waiting stops with "*Break*"; a folder that cannot be opened or
// locked is "Path/File access error".
class FolderLock {
 public:
  FolderLock();
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int descriptor_ = -1;
};
