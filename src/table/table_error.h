// The one error of lsection-table: a message that stops the command, nothing written.
#pragma once

#include <string>

// A refusal or a file that cannot be read or written; `message` names the file
// and, where it belongs to one, the line and column ("road.csv:12: column 3 ...").
struct TableError {
  std::string message;
};

// Throws a TableError.
[[noreturn]] void refuse(const std::string& message);
