// The preview tool's error and how it is printed.
#include "preview/preview_error.h"

void failAt(int line, const std::string& message) { throw PreviewError{message, line}; }

std::string errorText(const std::string& fileName, const PreviewError& error) {
  if (error.line == 0) return fileName + ": " + error.message;
  return fileName + ":" + std::to_string(error.line) + ": " + error.message;
}
