// Fill effects on the 600 x 400 question background: every style against one plain fill of the same
// buffer. After the runs, each style's time is printed as a ratio to the plain fill.
#include "TestGraph.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <cstdio>
#include <map>
#include <string>

namespace {
constexpr int W = 600, H = 400;

void PlainFill(benchmark::State& state) {
  QImage image = NewWhiteBitmap(W, H);
  TRasterCanvas canvas(image);
  uint32_t c = 0;
  for (auto _ : state) {
    canvas.SetBrushColor(c++ & 0xFFFFFF);
    canvas.FillRect(TRect{0, 0, W, H});
    benchmark::DoNotOptimize(image.constBits());
  }
}

void Style(benchmark::State& state) {
  QImage image = NewWhiteBitmap(W, H);
  TRasterCanvas canvas(image);
  const auto style = uint8_t(state.range(0));
  for (auto _ : state) {
    DrawFillEffect(canvas, TRect{0, 0, W, H}, 0x00AF7A4E, 0x00DEBEA3, style);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel(FillStyleToName(style).toStdString());
}

// Keeps the console output and remembers each run's time per iteration.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
  std::map<std::string, std::pair<std::string, double>> times;
  std::vector<std::string> order;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0)
        continue;
      const std::string name = r.benchmark_name();
      if (!times.count(name))
        order.push_back(name);
      times[name] = {r.report_label, r.GetAdjustedCPUTime()};
    }
  }
};
} // namespace

BENCHMARK(PlainFill);
BENCHMARK(Style)->DenseRange(0, FillStyleCount - 1);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto base = reporter.times.find("PlainFill");
  if (base == reporter.times.end() || base->second.second <= 0)
    return 0;
  std::printf("\n%-28s %10s %8s\n", "style", "time", "ratio");
  for (const std::string& name : reporter.order) {
    const auto& [label, t] = reporter.times[name];
    std::printf("%-28s %10.1f %8.2f\n", (label.empty() ? name : label).c_str(), t,
                t / base->second.second);
  }
  return 0;
}
