// Conversions per second of the text rules every pass leans on.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/files.h"
#include "text/numbers.h"

namespace {

std::vector<float> sampleValues() {
  std::vector<float> values;
  for (int i = 0; i < 4096; ++i) values.push_back(static_cast<float>(i) * 0.3761f + 95.17f);
  return values;
}

void numTextBench(benchmark::State& state) {
  const std::vector<float> values = sampleValues();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(numText(values[i++ % values.size()]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(numTextBench)->Name("numText");

void usingTextBench(benchmark::State& state) {
  const std::vector<float> values = sampleValues();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(usingText("######.##", values[i++ % values.size()]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(usingTextBench)->Name("usingText");

void valueOfBench(benchmark::State& state) {
  std::vector<std::string> texts;
  for (float v : sampleValues()) texts.push_back(usingText(" ####.##", v));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(valueOf(texts[i++ % texts.size()]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(valueOfBench)->Name("valueOf");

void readLineBench(benchmark::State& state) {
  TextReader reader;
  std::string line = "S  +20.00      20  101.35                  101.20                      |\r\n";
  for (int i = 0; i < 4096; ++i) reader.contents += line;
  for (auto _ : state) {
    if (reader.position >= reader.contents.size()) reader.position = 0;
    benchmark::DoNotOptimize(readLine(reader));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(readLineBench)->Name("readLine");

}  // namespace

BENCHMARK_MAIN();
