// Helpers for the robustness tests: the verdict on a run of the built program.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "base/fault.h"
#include "support/test_support.h"

namespace robustness {

// The error name of the message a stopped run printed ("Disk full" of
// "Disk full (out.scr: No space left on device)"), or "" when there is none.
inline std::string stopMessage(const std::string& errors) {
  std::string line = errors;
  while (!line.empty() && line.back() == '\n') line.pop_back();
  line = line.substr(line.rfind('\n') == std::string::npos ? 0 : line.rfind('\n') + 1);
  for (FaultKind kind : kFaultKinds) {
    const std::string name = faultName(kind);
    if (line == name || line.rfind(name + " (", 0) == 0) return name;
  }
  return "";
}

// A readable account of a run for a failed expectation.
inline std::string describe(const RunResult& run) {
  if (run.timedOut) return "still running at the time limit; stderr: " + run.errors;
  if (run.signal != 0)
    return "killed by signal " + std::to_string(run.signal) + "; stderr: " + run.errors;
  return "status " + std::to_string(run.status) + "; stderr: " + run.errors;
}

// True when the run stopped on an error the way every bad input must: status 1
// and one named message on stderr.
inline bool stoppedWithNamedMessage(const RunResult& run) {
  return !run.timedOut && run.signal == 0 && run.status == 1 && !stopMessage(run.errors).empty();
}

}  // namespace robustness
