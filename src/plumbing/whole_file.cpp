// Reading a whole regular file, within a size limit.
#include "plumbing/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

WholeFile readRegularFile(const std::string& path, std::size_t limit) {
  WholeFile file;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    file.error = errno;
    return file;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    file.error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    file.notAFile = info.st_mode;
  } else if (static_cast<unsigned long long>(info.st_size) > limit) {
    file.tooLarge = true;
  }
  if (!file.read()) {
    ::close(fd);
    return file;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  char piece[1 << 16];
  for (;;) {
    const ssize_t count = ::read(fd, piece, sizeof piece);
    if (count > 0) {
      // A file that grows while it is read is held to the limit all the same.
      if (file.bytes.size() + static_cast<std::size_t>(count) > limit) {
        file.tooLarge = true;
        file.bytes.clear();
        break;
      }
      file.bytes.append(piece, static_cast<std::size_t>(count));
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      file.error = errno;
      file.bytes.clear();
      break;
    }
  }
  ::close(fd);
  return file;
}
