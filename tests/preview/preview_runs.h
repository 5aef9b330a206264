// Test helpers of the preview's end-to-end runs: the programs run in a folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/program_runner.h"

namespace previewRuns {

namespace fs = std::filesystem;

// The bytes of a file.
inline std::string readText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A shell command run in the folder, its output and errors kept there.
inline RunResult run(const fs::path& folder, const std::string& command) {
  ProgramOptions options = inFolder(folder);
  options.outputFile = "preview-run.out";
  options.errorFile = "preview-run.err";
  options.answersFile = "preview-run.in";
  return runCommand(command, options, std::chrono::minutes(10));
}

// True when the program is on the PATH.
inline bool haveProgram(const std::string& name) {
  ProgramOptions quiet;
  quiet.answersFile = quiet.outputFile = quiet.errorFile = "/dev/null";
  return runCommand("command -v " + name, quiet).status == 0;
}

// The script lsection writes for a data file, in the folder.
inline void writeScript(const fs::path& folder, const fs::path& data, const std::string& base) {
  fs::copy_file(data, folder / data.filename());
  const RunResult result =
      runProgram(data.filename().string() + "\n" + base + "\n", inFolder(folder));
  ASSERT_EQ(result.status, 0) << result.errors;
  ASSERT_TRUE(fs::exists(folder / (base + ".scr")));
}

}  // namespace previewRuns
