// The one error type of the run.
#include "text/fault.h"

void fail(const std::string& message, const std::string& where) {
  throw Fault{message, where};
}

std::string faultText(const Fault& fault) {
  if (fault.where.empty()) return fault.message;
  return fault.message + " (" + fault.where + ")";
}
