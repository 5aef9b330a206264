// Single-precision numbers: storage and extended evaluation.
#include "base/numbers.h"

#include "base/fault.h"

// Infinite operands and finite ones too large, such as 1e39, reach the second message.
void failSingle(long double x) {
  if (std::isnan(x)) fail(FaultKind::kOverflow, "not a number");
  fail(FaultKind::kOverflow, "value beyond the single range");
}

void failQuot() { fail(FaultKind::kDivisionByZero); }

long double floorOf(long double x) { return std::floor(x); }

// Ties go to even through lrint's default rounding mode: 2.5 gives 2.
long nearestIntRounded(long double x) { return std::lrint(x); }
