// Helpers for the robustness tests: the built program run with a time limit, and its verdict.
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

#include "support/test_support.h"
#include "text/fault.h"

namespace robustness {

struct RunResult {
  int status = -1;        // exit status; -1 when killed by a signal or by the time limit
  int signal = 0;         // the signal that killed the program, if any
  bool timedOut = false;  // still running at the time limit, then killed
  std::string output;
  std::string errors;
};

// Starts lsection in the current folder with the answers piped in; its output
// goes to stdout.txt and stderr.txt. A memory limit (bytes of address space)
// keeps a run that reads without end from taking the machine's memory.
inline pid_t startProgram(const std::string& answers, rlim_t memoryLimit = RLIM_INFINITY) {
  writeFile("answers.txt", answers);
  pid_t pid = fork();
  if (pid == 0) {
    const struct rlimit limit = {memoryLimit, memoryLimit};
    setrlimit(RLIMIT_AS, &limit);
    int in = open("answers.txt", O_RDONLY);
    int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execl(LSECTION_EXE, LSECTION_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Waits for the program; past the limit it is killed and the result says so.
inline RunResult finishProgram(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(60)) {
  RunResult result;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int raw = 0;
  while (waitpid(pid, &raw, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &raw, 0);
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!result.timedOut && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  if (!result.timedOut && WIFSIGNALED(raw)) result.signal = WTERMSIG(raw);
  result.output = readFile("stdout.txt");
  result.errors = readFile("stderr.txt");
  return result;
}

inline RunResult runProgram(const std::string& answers,
                            std::chrono::seconds limit = std::chrono::seconds(60),
                            rlim_t memoryLimit = RLIM_INFINITY) {
  return finishProgram(startProgram(answers, memoryLimit), limit);
}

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

inline bool anyWorkingFileLeft() {
  for (const char* name :
       {"data1.kil", "data2.kil", "grad.kil", "grah.kil", "lslope.kil", "sslop.kil"}) {
    if (std::filesystem::exists(std::filesystem::symlink_status(name))) return true;
  }
  return false;
}

}  // namespace robustness
