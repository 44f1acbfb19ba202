// Stream primitives through a memory stream against a plain memcpy of the same bytes: 10,000 string
// records and 1,000 font records, written and read. The ratios to memcpy are printed after the run.
#include "StreamUtil.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <cstring>
#include <map>

namespace {
// Record counts shared by the writers, the readers and the memcpy baselines.
constexpr int StringCount = 10000;
constexpr int FontCount = 1000;

QStringList Strings() {
  QStringList list;
  for (int i = 0; i < StringCount; ++i)
    list.append(QStringLiteral("Kérdés %1: Melyik állítás igaz az őszi lombhullásról?").arg(i));
  return list;
}

TFont SampleFont(int i) {
  TFont f;
  f.Name = QStringLiteral("Times New Roman");
  // Fields vary with i: i = 5 gives Size 13, Bold true, Underline false and RGBColor(5, 15, 35).
  f.Size = 8 + i % 20;
  f.Charset = EASTEUROPE_CHARSET;
  f.Color = RGBColor(i, i * 3, i * 7);
  f.Bold = i % 2;
  f.Underline = i % 3 == 0;
  return f;
}

// The read benchmark and the memcpy baseline both use these bytes, so the ratio compares the same
// data; main calls it again only for the size.
QByteArray WrittenStrings() {
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  for (const QString& s : Strings())
    WriteStr(s, b);
  return b.data();
}

QByteArray WrittenFonts() {
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  for (int i = 0; i < FontCount; ++i)
    WriteFont(SampleFont(i), b);
  return b.data();
}

void BM_WriteStr(benchmark::State& state) {
  // The list is built before the loop, so only the writing is timed.
  const QStringList strings = Strings();
  for (auto _ : state) {
    // A fresh buffer each iteration, so growth of the buffer is counted.
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    for (const QString& s : strings)
      WriteStr(s, b);
    benchmark::DoNotOptimize(b.data().size());
  }
}

void BM_ReadStr(benchmark::State& state) {
  QByteArray bytes = WrittenStrings();
  for (auto _ : state) {
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    // Reads exactly as many records as were written.
    for (int i = 0; i < StringCount; ++i)
      benchmark::DoNotOptimize(ReadStr(b));
  }
}

void BM_WriteFont(benchmark::State& state) {
  std::vector<TFont> fonts;
  for (int i = 0; i < FontCount; ++i)
    fonts.push_back(SampleFont(i));
  for (auto _ : state) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    for (const TFont& f : fonts)
      WriteFont(f, b);
    benchmark::DoNotOptimize(b.data().size());
  }
}

void BM_ReadFont(benchmark::State& state) {
  QByteArray bytes = WrittenFonts();
  for (auto _ : state) {
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    for (int i = 0; i < FontCount; ++i)
      benchmark::DoNotOptimize(ReadFont(b));
  }
}

// The target is allocated once; ClobberMemory keeps the copy from being dropped as unused.
void Memcpy(benchmark::State& state, const QByteArray& bytes) {
  std::vector<char> target(size_t(bytes.size()));
  for (auto _ : state) {
    std::memcpy(target.data(), bytes.constData(), size_t(bytes.size()));
    benchmark::ClobberMemory();
  }
}
// The baselines for the string and font ratios.
void BM_MemcpyStrings(benchmark::State& state) { Memcpy(state, WrittenStrings()); }
void BM_MemcpyFonts(benchmark::State& state) { Memcpy(state, WrittenFonts()); }

BENCHMARK(BM_WriteStr);
BENCHMARK(BM_ReadStr);
BENCHMARK(BM_MemcpyStrings);
BENCHMARK(BM_WriteFont);
BENCHMARK(BM_ReadFont);
BENCHMARK(BM_MemcpyFonts);

// Prints the usual table and keeps each run's time per iteration for the ratios.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> Times;
  // Each run's real time per iteration is stored under its name; a later run with the same name
  // overwrites it.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      Times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};
} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Prints only when both runs exist and the base is above 0; for example 2.0 ms against 0.5 ms
  // prints 4.0.
  auto ratio = [&](const char* name, const char* base) {
    if (reporter.Times.count(name) && reporter.Times.count(base) && reporter.Times[base] > 0)
      std::printf("%-14s %8.1f x memcpy of the same bytes\n", name, reporter.Times[name] / reporter.Times[base]);
  };
  // Builds both byte sets again just to print their sizes.
  std::printf("\n%d string records (%lld bytes), %d font records (%lld bytes):\n", StringCount,
              static_cast<long long>(WrittenStrings().size()), FontCount,
              static_cast<long long>(WrittenFonts().size()));
  ratio("BM_WriteStr", "BM_MemcpyStrings");
  ratio("BM_ReadStr", "BM_MemcpyStrings");
  ratio("BM_WriteFont", "BM_MemcpyFonts");
  ratio("BM_ReadFont", "BM_MemcpyFonts");
  benchmark::Shutdown();
  return 0;
}
