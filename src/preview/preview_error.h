// The one error of the preview tool: a message and the script line it belongs to.
#pragma once

#include <string>

// A script that cannot be drawn, or a file that cannot be read or written. `line` is
// the script line (counted from 1) the message is about, or 0 when it is about no line.
struct PreviewError {
  std::string message;
  int line = 0;
};

// Throws a PreviewError for the given script line.
[[noreturn]] void failAt(int line, const std::string& message);

// The text printed for an error: "road.scr:12: message", or "road.scr: message" when
// the error belongs to no line.
std::string errorText(const std::string& fileName, const PreviewError& error);
