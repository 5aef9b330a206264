// The lsection program: asks for the data file and the script name, then writes the script.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/arguments.h"
#include "app/dialogue.h"
#include "app/run.h"
#include "context/run_context.h"
#include "app/warnings.h"
#include "text/fault.h"
#include "text/files.h"

namespace {

// Ctrl+C, a request to end (SIGTERM) and a hang-up of the terminal all stop
// the run at its next line as a break does.
void onBreak(int signal) { breakRequested = signal; }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  switch (readArguments(arguments)) {
    case Request::Help:
      std::fputs(helpText().c_str(), stdout);
      return 0;
    case Request::Version:
      std::fputs(versionText().c_str(), stdout);
      return 0;
    case Request::Refused:
      std::fputs(usageLine(arguments).c_str(), stderr);
      return 2;
    case Request::Dialogue:
      break;
  }

  struct sigaction action = {};
  action.sa_handler = onBreak;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);

  const bool terminal = isatty(STDOUT_FILENO);
  int status = 0;
  {
    RunContext ctx;
    try {
      askFileNames(ctx);
      runFiles(ctx);
      std::printf("%s\n", runSummary(ctx).c_str());
      std::fflush(stdout);
      std::vector<std::string> warnings = dataWarnings(ctx);
      for (const std::string& warning : warnings) {
        std::fprintf(stderr, "%s: %s\n", ctx.dataFileName.c_str(), warning.c_str());
      }
      if (!warnings.empty()) {
        std::fprintf(stderr, "%zu warning%s\n", warnings.size(), warnings.size() == 1 ? "" : "s");
      }
    } catch (const Fault& fault) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n", faultText(fault).c_str());
      // A break ends with 128 + the number of the signal, as the shell shows one.
      const int signal = breakRequested != 0 ? breakRequested : SIGINT;
      status = fault.kind == FaultKind::kBreak ? 128 + signal : 1;
    }
  }
  if (terminal) std::fputs("\x1b[0m", stdout);
  return status;
}
