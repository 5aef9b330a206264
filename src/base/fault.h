// The one error type of the run: an error of a named kind that stops everything.
#pragma once

#include <string>
#include <utility>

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

// Where a fault happened: in a file (the data file, a working file, the
// script), at a line of it and a field of that line; or, where it names no
// file, in a pass or column of the run and at a station. The code that raises
// a fault sets what it knows; the run sets the pass and the station of a
// fault that names no file.
struct FaultPlace {
  std::string file;         // "" when the fault names no file
  long line = 0;            // 0 for none
  bool afterLine = false;   // the place lies after `line`: a read past the end
  std::string field;        // the field of the line, such as "column 3 (ground)"
  std::string pass;         // the pass or column, such as "the station pass" or "column 5"
  int station = 0;          // the station being drawn, 0 for none
};

// A place in a file: at a line of it (0 for none) and a field of that line.
inline FaultPlace inFile(std::string file, long line = 0, std::string field = "") {
  FaultPlace place;
  place.file = std::move(file);
  place.line = line;
  place.field = std::move(field);
  return place;
}

// The place after the last line of a file that was read: a read past its end.
inline FaultPlace afterLine(std::string file, long line) {
  FaultPlace place = inFile(std::move(file), line);
  place.afterLine = true;
  return place;
}

// A fatal error. `message` is the name of its kind; `place` is where it
// happened, `where` what happened there, and `note` what the user should know
// besides (what was left on disk, say).
struct Fault {
  FaultKind kind;
  std::string message;
  std::string where;
  FaultPlace place;
  std::string note;
};

// Throws a Fault of the given kind, saying what happened.
[[noreturn]] void fail(FaultKind kind, const std::string& where = "");

// Throws a Fault of the given kind at a known place.
[[noreturn]] void failAt(FaultKind kind, FaultPlace place, const std::string& where = "");

// Adds a note to a fault, after the notes it has.
void addNote(Fault& fault, const std::string& note);

// The place, what happened and the notes, as a message writes them:
// "road.dat, line 25, column 3 (ground): \"1O0.73\"; the script written so far
// is road.scr.part".
std::string faultWhere(const Fault& fault);

// The text printed for a fault: "message (where)" or just "message".
std::string faultText(const Fault& fault);
