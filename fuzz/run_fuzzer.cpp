// Fuzz target: the input bytes are the data file of a whole run, which must end
// either complete or with a named error, and must leave the data file as it was.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/run.h"
#include "app/warnings.h"
#include "base/fault.h"
#include "model/run_context.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFile = "in.dat";

fs::path& workFolder() {
  static fs::path folder;
  return folder;
}

void removeWorkFolder() {
  std::error_code ignored;
  fs::current_path(fs::temp_directory_path(), ignored);
  fs::remove_all(workFolder(), ignored);
}

constexpr const char* kFolderPrefix = "lsection-fuzz-";

// Removes the folders of earlier processes that were killed (for a hang, or
// by the fork mode) before they could remove their own: lsection-fuzz-PID-*.
void removeFoldersOfEndedProcesses() {
  // Other processes remove folders at the same time: every error is ignored.
  std::error_code error;
  for (fs::directory_iterator entry(fs::temp_directory_path(), error);
       !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.rfind(kFolderPrefix, 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + std::strlen(kFolderPrefix), nullptr, 10);
    if (pid <= 0 || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    fs::remove_all(entry->path(), ignored);
  }
}

// One fresh folder per process, the current folder for every input.
bool enterWorkFolder() {
  removeFoldersOfEndedProcesses();
  std::string pattern =
      (fs::temp_directory_path() / (kFolderPrefix + std::to_string(getpid()) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  workFolder() = pattern;
  fs::current_path(workFolder());
  std::atexit(removeWorkFolder);
  return true;
}

// Empties the folder so that no file of one input is seen by the next.
void clearWorkFolder() {
  for (const fs::directory_entry& entry : fs::directory_iterator(workFolder())) {
    std::error_code ignored;
    fs::remove_all(entry.path(), ignored);
  }
}

std::string readBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "lsection fuzz finding: %s\n", what.c_str());
  std::abort();
}

// A run may stop only with one of the named kinds of error, and must say where.
bool isNamed(const Fault& fault) {
  for (FaultKind kind : kFaultKinds) {
    if (fault.kind == kind && fault.message == faultName(kind)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const bool entered = enterWorkFolder();
  (void)entered;
  clearWorkFolder();

  const std::string data(reinterpret_cast<const char*>(bytes), size);
  {
    std::ofstream out(kDataFile, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }

  bool complete = false;
  {
    RunContext ctx;
    ctx.dataFileName = kDataFile;
    ctx.scriptBaseName = "out";
    try {
      runFiles(ctx);
      dataWarnings(ctx);
      complete = true;
    } catch (const Fault& fault) {
      if (!isNamed(fault)) finding("unnamed error: " + faultText(fault));
      if (faultWhere(fault).empty()) finding("error that does not say where: " + faultText(fault));
    }
  }

  if (readBytes(kDataFile) != data) finding("the data file was changed by the run");
  if (complete) {
    const std::string script = readBytes("out.scr");
    const std::string last = "\r\nzoom a\r\n";
    if (script.size() < last.size() ||
        script.compare(script.size() - last.size(), last.size(), last) != 0) {
      finding("a complete run whose script does not end with \"zoom a\"");
    }
    for (const char* name :
         {"data1.kil", "data2.kil", "grad.kil", "grah.kil", "lslope.kil", "sslop.kil"}) {
      if (fs::exists(name)) finding(std::string("a complete run left ") + name);
    }
  }
  return 0;
}
