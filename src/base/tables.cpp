// Tables indexed by single-precision numbers, with their bounds checked.
#include "base/tables.h"

void failIndex(std::size_t size, long i) {
  fail(FaultKind::kSubscriptOutOfRange,
       "index " + std::to_string(i) + " of a table of " + std::to_string(size) + " entries");
}
