// Conversions per second of the text rules every pass leans on.
#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <vector>

#include "base/num_text.h"
#include "base/pictures.h"
#include "base/value_of.h"
#include "io/files.h"

namespace {

std::vector<float> sampleValues(int count = 4096) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(static_cast<float>(i) * 0.3761f + 95.17f);
  return values;
}

// Numbers not written lately: more of them than numText keeps texts for.
void numTextBench(benchmark::State& state) {
  const std::vector<float> values = sampleValues(65536);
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

// A picture appended to a line that is cleared and built again, as the
// working files' lines are.
void appendUsingTextBench(benchmark::State& state) {
  const std::vector<float> values = sampleValues();
  std::string line;
  std::size_t i = 0;
  for (auto _ : state) {
    line.clear();
    const float value = values[i++ % values.size()];
    appendUsingText(line, "N ######.##", std::span<const float>(&value, 1));
    benchmark::DoNotOptimize(line.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(appendUsingTextBench)->Name("appendUsingText");

// A number's text copied into a script line, as writeLine copies it: a few
// hundred numbers over and over, as a script repeats its numbers.
void copyNumTextBench(benchmark::State& state) {
  std::vector<float> values = sampleValues();
  values.resize(256);
  char text[kNumTextSize];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(copyNumText(values[i++ % values.size()], text));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(copyNumTextBench)->Name("copyNumText");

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
