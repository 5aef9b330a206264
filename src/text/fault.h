// The one error type of the run: a named message that stops everything.
#pragma once

#include <string>

// A fatal error. `message` is one of the run's error names ("Input past end of
// file", "Division by zero", ...); `where` tells the user where it happened
// (file, line, value) and may be empty.
struct Fault {
  std::string message;
  std::string where;
};

// Throws a Fault with the given name and location.
[[noreturn]] void fail(const std::string& message, const std::string& where = "");

// The text printed for a fault: "message (where)" or just "message".
std::string faultText(const Fault& fault);
