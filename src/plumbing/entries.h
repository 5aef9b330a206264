// Directory entries: what kind each is, as messages name it, and which file
// two names stand for.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

// What an entry is, for a message: "a file", "a folder", "a named pipe", "a
// device", "a socket", "a link", or "not a regular file".
const char* entryKind(mode_t mode);

// A file's identity: its device and inode, the same by every name and link.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
};

inline FileIdentity identityOf(const struct stat& status) {
  return {status.st_dev, status.st_ino};
}

inline bool isFile(const struct stat& status, const FileIdentity& file) {
  return status.st_dev == file.device && status.st_ino == file.inode;
}

// True when both names stand for one file (device and inode, links followed).
bool sameFile(const std::string& a, const std::string& b);
