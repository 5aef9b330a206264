// The fault a step of a test stops with.
#pragma once

#include <gtest/gtest.h>

#include "base/fault.h"

// The Fault that `step` throws. A step that runs through fails the test and
// gives a Fault with the message "no fault".
template <typename Step>
Fault faultOf(Step step) {
  try {
    step();
  } catch (const Fault& fault) {
    return fault;
  }
  ADD_FAILURE() << "no fault";
  return Fault{FaultKind::kBreak, "no fault", "", {}, ""};
}
