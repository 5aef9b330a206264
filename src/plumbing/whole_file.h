// Reading a whole regular file, within a size limit.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

// A limit no file reaches.
inline constexpr std::size_t kNoSizeLimit = SIZE_MAX;

// A whole file as read, or what kept it from being read: the system's error,
// the mode of an entry that is not a regular file, or a size over the limit.
struct WholeFile {
  std::string bytes;
  int error = 0;
  mode_t notAFile = 0;
  bool tooLarge = false;

  bool read() const { return error == 0 && notAFile == 0 && !tooLarge; }
};

// Reads the regular file at path whole, if it holds at most `limit` bytes. It
// is opened without waiting for a writer, so that a named pipe is refused
// rather than waited on; a device or a pipe might never end.
WholeFile readRegularFile(const std::string& path, std::size_t limit);
