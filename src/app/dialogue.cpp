// The console dialogue that asks for the data file and the script's base name.
#include "app/dialogue.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "base/fault.h"
#include "io/files.h"
#include "model/run_context.h"

namespace {

// Places the cursor at a screen row and column, both counted from 1.
std::string at(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// The longest answer taken: the system opens no longer file name.
constexpr std::size_t kLongestAnswer = 4096;
// The characters of a longer answer that its error shows.
constexpr std::size_t kShownAnswer = 80;

[[noreturn]] void failTooLong(const std::string& answer) {
  fail(FaultKind::kBadFileName, "an answer of more than " + std::to_string(kLongestAnswer) +
                                    " characters: \"" + answer.substr(0, kShownAnswer) + "...\"");
}

// One line typed by the user, without its line end. Standard input is read
// in blocks; what a block holds after the line is kept for the next answer.
std::string readAnswerLine() {
  static std::string pending;
  std::size_t end;
  while ((end = pending.find('\n')) == std::string::npos) {
    // An answer that cannot be a file name is not read to its end, which
    // may never come.
    if (pending.size() > kLongestAnswer) failTooLong(pending);
    char block[1 << 12];
    const ssize_t count = read(STDIN_FILENO, block, sizeof block);
    checkBreak();
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      if (pending.empty()) fail(FaultKind::kInputPastEnd, "the console gave no answer");
      end = pending.size();
      break;
    }
    pending.append(block, static_cast<std::size_t>(count));
  }
  std::string line = pending.substr(0, end);
  pending.erase(0, std::min(end + 1, pending.size()));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kLongestAnswer) failTooLong(line);
  return line;
}

std::string askAnswer() {
  for (;;) {
    std::string item;
    if (consoleItem(readAnswerLine(), item)) return item;
    print("Redo from start\n");
  }
}

}  // namespace

void print(std::string_view text) {
  const std::size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
  if (written == text.size() && std::fflush(stdout) == 0) return;
  const int error = errno;
  // What could not be written is not tried again when the program ends.
  std::clearerr(stdout);
  failFile("standard output", error);
}

bool consoleItem(const std::string& line, std::string& item) {
  std::size_t p = line.find_first_not_of(' ');
  if (p == std::string::npos) {
    item.clear();
    return true;
  }
  if (line[p] == '"') {
    std::size_t close = line.find('"', p + 1);
    if (close == std::string::npos) {
      item = line.substr(p + 1);
      return true;
    }
    item = line.substr(p + 1, close - p - 1);
    return line.find_first_not_of(' ', close + 1) == std::string::npos;
  }
  item.clear();
  bool atStart = true;
  for (std::size_t i = p; i < line.size(); ++i) {
    char c = line[i];
    if (c == ',') return false;
    if (c == '\0') continue;
    if (atStart && (c == '\t' || c == '\n')) continue;
    atStart = false;
    item.push_back(c);
  }
  item.erase(item.find_last_not_of(' ') + 1);
  return true;
}

void askFileNames(RunContext& ctx) {
  if (!isatty(STDOUT_FILENO)) {
    print("data file name <*.*>\n");
    ctx.dataFileName = askAnswer();
    print("script file name <*.scr>\n");
    ctx.scriptBaseName = askAnswer();
    return;
  }
  // Black on light grey from the prompts on, so the blank texts show as two
  // grey input fields.
  print("\x1b[2J\x1b[H");
  print("\x1b[30;47m");
  print(at(10, 5) + "data file name <*.*>\n");
  print(at(10, 45) + "script file name <*.scr>\n");
  print(at(10, 26) + "            \n");
  print(at(10, 70) + "    \n");
  print(at(10, 26));
  ctx.dataFileName = askAnswer();
  print(at(10, 70));
  ctx.scriptBaseName = askAnswer();
}
