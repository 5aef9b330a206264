// Reading the script and writing outputs beside their names, renamed when complete.
#include "preview/preview_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "preview/preview_error.h"

namespace {

// The size of the blocks the script is read in, and of what an output holds before
// writing it out.
constexpr std::size_t kBlock = 1 << 20;

std::string reason(int error) { return std::strerror(error); }

}  // namespace

ScriptFile readScript(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw PreviewError{"cannot open the script: " + reason(errno), 0};
  ScriptFile script;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    throw PreviewError{"cannot read the script: " + reason(error), 0};
  }
  if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) {
    ::close(fd);
    throw PreviewError{std::string("is ") + entryKind(status.st_mode) + ", not a script", 0};
  }
  script.identity = {status.st_dev, status.st_ino};
  // Room for the size the file has now; a file that grows while it is read grows the text.
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    script.text.reserve(static_cast<std::size_t>(status.st_size));
  }
  std::vector<char> block(kBlock);
  for (;;) {
    const ssize_t got = ::read(fd, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      throw PreviewError{"cannot read the script: " + reason(error), 0};
    }
    if (got == 0) break;
    script.text.append(block.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  return script;
}

OutputFile::OutputFile(const std::string& path, const FileIdentity& script) : path_(path) {
  // What stands in the output's place: a file or a link is replaced by the rename (a
  // link itself, never what it points to); anything else is refused before a byte is
  // written, and so is the script by any name.
  mode_t permissions = 0666;
  bool replacesFile = false;
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) == 0) {
    struct stat target = entry;
    if (S_ISLNK(entry.st_mode) && ::stat(path.c_str(), &target) != 0) target = entry;
    if (isFile(target, script)) {
      throw PreviewError{"is the script itself (the same file by another name or a link); "
                         "name another output",
                         0};
    }
    if (S_ISLNK(entry.st_mode) && !S_ISLNK(target.st_mode) && !S_ISREG(target.st_mode)) {
      throw PreviewError{std::string("is a link to ") + entryKind(target.st_mode) +
                             ", not to a file; name a file to write",
                         0};
    }
    if (!S_ISLNK(entry.st_mode) && !S_ISREG(entry.st_mode)) {
      throw PreviewError{std::string("is ") + entryKind(entry.st_mode) +
                             ", not a file; name a file to write",
                         0};
    }
    if (S_ISREG(entry.st_mode)) {
      // A file the user may not write stays refused, as writing into it was.
      if (::access(path.c_str(), W_OK) != 0) throw PreviewError{reason(errno), 0};
      replacesFile = true;
      permissions = entry.st_mode & 0777;
    }
  }
  // Written under a part of this run's own, which no other run takes: two runs on one
  // output each rename only their own complete file.
  if (!file_.createOwn(path)) throw PreviewError{"cannot write the file: " + reason(errno), 0};
  // The new file keeps the permissions of the one it replaces.
  if (replacesFile && ::fchmod(file_.descriptor(), permissions) != 0) {
    fail("cannot write the file", errno);
  }
}

OutputFile::~OutputFile() {
  // A part not renamed goes, while its name still stands for it.
  if (!renamed_) file_.abandon();
}

void OutputFile::write(std::string_view bytes) {
  held_.append(bytes);
  if (held_.size() >= kBlock) flush();
}

void OutputFile::flush() {
  if (!file_.write(held_)) fail("cannot write the file", errno);
  held_.clear();
}

void OutputFile::fail(const char* what, int error) {
  file_.abandon();
  throw PreviewError{std::string(what) + ": " + reason(error), 0};
}

void OutputFile::close() {
  if (!file_.isOpen()) return;
  flush();
  // On the disk before it takes the name: a crash leaves the old file or the new one.
  if (!file_.finish()) fail("cannot write the file", errno);
}

void OutputFile::commit() {
  close();
  if (renamed_) return;
  if (!file_.commit(path_)) fail(("cannot rename " + file_.part() + " to it").c_str(), errno);
  renamed_ = true;
}
