// The one error type of the run.
#include "text/fault.h"

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new kind without a text; a value outside the list falls through to "Unknown error".
const char* faultName(FaultKind kind) {
  switch (kind) {
    case FaultKind::kInputPastEnd:
      return "Input past end of file";
    case FaultKind::kFileNotFound:
      return "File not found";
    case FaultKind::kPathNotFound:
      return "Path not found";
    case FaultKind::kFileAccess:
      return "Path/File access error";
    case FaultKind::kDiskFull:
      return "Disk full";
    case FaultKind::kBadFileName:
      return "Bad file name";
    case FaultKind::kDivisionByZero:
      return "Division by zero";
    case FaultKind::kOverflow:
      return "Overflow";
    case FaultKind::kIllegalFunctionCall:
      return "Illegal function call";
    case FaultKind::kSubscriptOutOfRange:
      return "Subscript out of range";
    case FaultKind::kOutOfMemory:
      return "Out of memory";
    case FaultKind::kBreak:
      return "*Break*";
  }
  return "Unknown error";
}

// Does not return: the Fault is thrown by value with its text already filled in, so faultText
// needs no second lookup.
void fail(FaultKind kind, const std::string& where) { throw Fault{kind, faultName(kind), where}; }

// An empty `where` leaves out the brackets; otherwise the result reads like "Disk full (place)".
std::string faultText(const Fault& fault) {
  if (fault.where.empty()) return fault.message;
  return fault.message + " (" + fault.where + ")";
}
