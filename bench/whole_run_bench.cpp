// A whole run of the generated 10,000-station route, in process, as Google Benchmark measures it.
//
// The data file is made in memory and written once to a folder of its own,
// under /dev/shm where the machine has it so that the files stay in memory;
// each iteration runs every pass from the data file to the removed working
// files, as the program does after its dialogue.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/run.h"
#include "model/run_context.h"
#include "route.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder for the run's files, removed again at the end.
struct RunFolder {
  fs::path folder;
  fs::path before;

  RunFolder() {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "lsection-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    folder = pattern;
    before = fs::current_path();
    fs::current_path(folder);
  }
  ~RunFolder() {
    std::error_code ignored;
    fs::current_path(before, ignored);
    fs::remove_all(folder, ignored);
  }
};

void wholeRunBench(benchmark::State& state) {
  const long stations = state.range(0);
  RunFolder folder;
  const std::string data = route::dataFile(stations, 1);
  std::ofstream("route.dat", std::ios::binary)
      .write(data.data(), static_cast<std::streamsize>(data.size()));
  for (auto _ : state) {
    RunContext ctx;
    ctx.dataFileName = "route.dat";
    ctx.scriptBaseName = "route";
    runFiles(ctx);
    benchmark::DoNotOptimize(ctx.stations.count);
  }
  state.SetItemsProcessed(state.iterations() * stations);
  state.counters["script_MB"] = static_cast<double>(fs::file_size("route.scr")) / (1024 * 1024);
}
BENCHMARK(wholeRunBench)->Name("wholeRun")->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
