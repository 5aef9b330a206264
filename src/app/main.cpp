// The lsection program: asks for the data file and the script name, then writes the script.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/arguments.h"
#include "app/dialogue.h"
#include "app/run.h"
#include "app/warnings.h"
#include "base/fault.h"
#include "base/texts.h"
#include "io/files.h"
#include "model/run_context.h"
#include "plumbing/shown_text.h"

namespace {

// Ctrl+C, a request to end (SIGTERM) and a hang-up of the terminal all stop
// the run at its next line as a break does.
void onBreak(int signal) { breakRequested = signal; }

// A line on standard error; what the data and the answers put into it is
// shown escaped, so that it cannot drive the terminal.
void printError(const std::string& line) { std::fprintf(stderr, "%s\n", shownText(line).c_str()); }

// Prints a text that answers without the dialogue (--help, --version):
// status 0, or 1 when it cannot be written.
int answer(const std::string& text) {
  try {
    print(text);
    return 0;
  } catch (const Fault& fault) {
    printError(faultText(fault));
    return 1;
  }
}

// After a complete run: the line that names the script on standard output,
// then the warnings on standard error. The script is complete and stays when
// the line cannot be written, but the status is then 1.
int report(const RunContext& ctx) {
  std::string unwritten;
  try {
    print(shownText(runSummary(ctx)) + "\n");
  } catch (Fault& fault) {
    addNote(fault, "the script " + ctx.scriptBaseName + ".scr is complete");
    unwritten = faultText(fault);
  }
  std::vector<std::string> warnings = dataWarnings(ctx);
  for (const std::string& warning : warnings) printError(ctx.dataFileName + ": " + warning);
  if (!warnings.empty()) {
    printError(std::to_string(warnings.size()) + " warning" + (warnings.size() == 1 ? "" : "s"));
  }
  if (unwritten.empty()) return 0;
  printError(unwritten);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // A pipe that nobody reads any more is a failed write, not the end of the program.
  std::signal(SIGPIPE, SIG_IGN);
  switch (readArguments(arguments)) {
    case Request::Help:
      return answer(helpText());
    case Request::Version:
      return answer(versionText());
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
    } catch (const Fault& fault) {
      std::fflush(stdout);
      printError(faultText(fault));
      // A break ends with 128 + the number of the signal, as the shell shows one.
      const int signal = breakRequested != 0 ? breakRequested : SIGINT;
      status = fault.kind == FaultKind::kBreak ? 128 + signal : 1;
    }
    if (status == 0) status = report(ctx);
  }
  if (terminal) std::fputs("\x1b[0m", stdout);
  return status;
}
