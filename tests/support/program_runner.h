// Test helper: the built program run in a folder with its answers piped in.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "io/working_files.h"
#include "support/temp_folder.h"

// How the program is run: the program (lsection unless told), its arguments, the folder it runs in
// and the files (in that folder) that hold its answers, its output and its errors. A memory limit
// (bytes of address space) keeps a run that reads without end from taking the machine's memory;
// a file size limit makes every write past it fail as on a full disk.
struct ProgramOptions {
  std::string program = LSECTION_EXE;
  std::vector<std::string> arguments;
  std::string folder = ".";
  std::string answersFile = "answers.txt";
  std::string outputFile = "stdout.txt";
  std::string errorFile = "stderr.txt";
  rlim_t memoryLimit = RLIM_INFINITY;
  rlim_t fileSizeLimit = RLIM_INFINITY;
  // Run as the user nobody when the tests run as root, whom file modes do not stop.
  bool unprivileged = false;
};

struct RunResult {
  int status = -1;        // exit status; -1 when killed by a signal or by the time limit
  int signal = 0;         // the signal that killed the program, if any
  bool timedOut = false;  // still running at the time limit, then killed
  std::string output;
  std::string errors;
};

// Starts the program with the answers written to its answers file; it runs on
// while the test goes on, until finishProgram.
inline pid_t startProgram(const std::string& answers, const ProgramOptions& options = {}) {
  const std::filesystem::path folder = options.folder;
  writeFile((folder / options.answersFile).string(), answers);
  std::vector<std::string> words = {options.program};
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(options.folder.c_str()) != 0) _exit(126);
    const struct rlimit limit = {options.memoryLimit, options.memoryLimit};
    setrlimit(RLIMIT_AS, &limit);
    if (options.fileSizeLimit != RLIM_INFINITY) {
      // A write past the limit then fails (EFBIG) instead of killing the program.
      signal(SIGXFSZ, SIG_IGN);
      const struct rlimit size = {options.fileSizeLimit, options.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &size);
    }
    const int in = open(options.answersFile.c_str(), O_RDONLY);
    const int out = open(options.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(options.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    if (options.unprivileged && geteuid() == 0) {
      const gid_t nobody = 65534;
      if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(125);
    }
    execv(options.program.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// Waits for the program; past the limit it is killed and the result says so.
inline RunResult finishProgram(pid_t pid, const ProgramOptions& options = {},
                               std::chrono::seconds limit = std::chrono::seconds(60)) {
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
  const std::filesystem::path folder = options.folder;
  result.output = readFile((folder / options.outputFile).string());
  result.errors = readFile((folder / options.errorFile).string());
  return result;
}

// Runs lsection to its end (or the time limit) with the answers piped in.
inline RunResult runProgram(const std::string& answers, const ProgramOptions& options = {},
                            std::chrono::seconds limit = std::chrono::seconds(60)) {
  return finishProgram(startProgram(answers, options), options, limit);
}

// Runs a shell command line (other programs, pipes, redirections) the same
// way, in the options' folder and with its files, no answers piped in.
inline RunResult runCommand(const std::string& command, ProgramOptions options = {},
                            std::chrono::seconds limit = std::chrono::seconds(60)) {
  options.program = "/bin/sh";
  options.arguments = {"-c", command};
  return runProgram("", options, limit);
}

// The options of a run in the given folder.
inline ProgramOptions inFolder(const std::filesystem::path& folder) {
  ProgramOptions options;
  options.folder = folder.string();
  return options;
}

// True when a working file of a run (or a link with its name) is left in the
// current folder.
inline bool anyWorkingFileLeft() {
  for (const char* name : kWorkingFiles) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(name, error))) return true;
  }
  return false;
}

// The default run with a limit on the program's memory.
inline ProgramOptions memoryLimited(rlim_t bytes) {
  ProgramOptions options;
  options.memoryLimit = bytes;
  return options;
}
