// Runs a program whose standard output is a pipe that no one reads any more.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ClosedOutputResult {
  int status = -1;  // exit status; -1 when ended by a signal
  int signal = 0;   // the signal that ended it, if any
  std::string errors;
};

// Runs `program` with `arguments` in the current folder, its standard output
// the write end of a pipe whose read end is closed, so that its first write
// there fails as a closed pipe does (with SIGPIPE as the system sends it).
inline ClosedOutputResult runWithClosedOutput(const std::string& program,
                                              const std::vector<std::string>& arguments) {
  int output[2];
  ClosedOutputResult result;
  if (pipe(output) != 0) return result;
  close(output[0]);
  const pid_t pid = fork();
  if (pid == 0) {
    const int errors = open("closed-output-errors.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(output[1], STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    close(output[1]);
    close(errors);
    signal(SIGPIPE, SIG_DFL);  // as a shell starts it, whatever the tests ignore
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(output[1]);
  int raw = 0;
  waitpid(pid, &raw, 0);
  if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) result.signal = WTERMSIG(raw);
  std::ifstream errors("closed-output-errors.txt");
  std::stringstream text;
  text << errors.rdbuf();
  result.errors = text.str();
  return result;
}
