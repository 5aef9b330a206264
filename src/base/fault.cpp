// The one error type of the run.
#include "base/fault.h"

#include <utility>

// Raises and words the errors of the run: fail and failAt throw a Fault whose message is the
// faultName of its kind, code that catches it may extend it with addNote, and faultText puts the
// message before the place, the event and the notes that faultWhere joins. A part left empty takes
// its separator with it.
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
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "Unknown error";
}

void fail(FaultKind kind, const std::string& where) {
  // The file name in the place stays empty, which lets sayWhere in run.cpp fill in the line being
  // read, or the pass, and the station.
  throw Fault{kind, faultName(kind), where, {}, ""};
}

void failAt(FaultKind kind, FaultPlace place, const std::string& where) {
  throw Fault{kind, faultName(kind), where, std::move(place), ""};
}

void addNote(Fault& fault, const std::string& note) {
  fault.note = fault.note.empty() ? note : fault.note + "; " + note;
}

namespace {

// The place as a message names it: "road.dat, line 25, column 3 (ground)",
// "road.dat, after line 80", "column 5, station 2".
std::string placeText(const FaultPlace& place) {
  std::string text;
  auto add = [&](const std::string& part) {
    if (part.empty()) return;
    text += text.empty() ? part : ", " + part;
  };
  add(place.file);
  if (place.line > 0 || place.afterLine) {
    add((place.afterLine ? "after line " : "line ") + std::to_string(place.line));
  }
  add(place.field);
  add(place.pass);
  if (place.station > 0) add("station " + std::to_string(place.station));
  return text;
}

}  // namespace

std::string faultWhere(const Fault& fault) {
  std::string text = placeText(fault.place);
  if (!fault.where.empty()) text = text.empty() ? fault.where : text + ": " + fault.where;
  if (!fault.note.empty()) text = text.empty() ? fault.note : text + "; " + fault.note;
  return text;
}

std::string faultText(const Fault& fault) {
  const std::string where = faultWhere(fault);
  if (where.empty()) return fault.message;
  return fault.message + " (" + where + ")";
}
