// The one error type of the run: an error of a named kind that stops everything.
#pragma once

#include <string>

// The kinds of error a run may stop with, each with its name (faultName).
enum class FaultKind {
  kInputPastEnd,         // "Input past end of file"
  kFileNotFound,         // "File not found"
  kPathNotFound,         // "Path not found"
  kFileAccess,           // "Path/File access error"
  kDiskFull,             // "Disk full"
  kBadFileName,          // "Bad file name"
  kDivisionByZero,       // "Division by zero"
  kOverflow,             // "Overflow"
  kIllegalFunctionCall,  // "Illegal function call"
  kSubscriptOutOfRange,  // "Subscript out of range"
  kOutOfMemory,          // "Out of memory"
  kBreak,                // "*Break*"
};

// Every kind, for the checks that a run stops only with one of them.
inline constexpr FaultKind kFaultKinds[] = {
    FaultKind::kInputPastEnd,        FaultKind::kFileNotFound, FaultKind::kPathNotFound,
    FaultKind::kFileAccess,          FaultKind::kDiskFull,     FaultKind::kBadFileName,
    FaultKind::kDivisionByZero,      FaultKind::kOverflow,     FaultKind::kIllegalFunctionCall,
    FaultKind::kSubscriptOutOfRange, FaultKind::kOutOfMemory,  FaultKind::kBreak,
};

// The name the user sees for a kind of error.
const char* faultName(FaultKind kind);

// A fatal error. `message` is the name of its kind; `where` tells the user
// where it happened (file, line, field and value, or pass and station).
struct Fault {
  FaultKind kind;
  std::string message;
  std::string where;
};

// Throws a Fault of the given kind and location.
[[noreturn]] void fail(FaultKind kind, const std::string& where = "");

// The text printed for a fault: "message (where)" or just "message".
std::string faultText(const Fault& fault);
