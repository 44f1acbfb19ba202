// Loading and first-drawing a 4000 × 3000 JPEG through TJPEGImage (into an 800 × 600 view, and at full
// size), against djpeg decoding the same file in the same run (as a subprocess, output discarded). The
// ratios are printed after the run.
#include "JPEGImage.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {
QString JpegPath() {
  static QTemporaryDir dir;
  static QString path;
  if (path.isEmpty()) {
    // A photo-like picture: smooth gradients with some detail, so the entropy coder has real work.
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        line[x] = qRgb((x / 16) & 0xFF, (y / 12) & 0xFF, ((x * y) >> 10) & 0xFF);
    }
    path = dir.filePath(QStringLiteral("big.jpg"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(EncodeJPEG(image, 90));
  }
  return path;
}

void BM_LoadAndFirstDraw(benchmark::State& state) {
  const QString path = JpegPath();
  QImage canvas(int(state.range(0)), int(state.range(1)), QImage::Format_RGB32);
  for (auto _ : state) {
    TJPEGImage jpeg;
    jpeg.LoadFromFile(path);
    QPainter painter(&canvas);
    jpeg.Draw(painter, canvas.rect());
  }
}

void BM_Djpeg(benchmark::State& state) {
  const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
  if (djpeg.isEmpty()) {
    state.SkipWithError("djpeg not installed (libjpeg-turbo-progs)");
    return;
  }
  const QString path = JpegPath();
  for (auto _ : state) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(djpeg, {path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
      state.SkipWithError("djpeg failed");
      return;
    }
  }
}

// Real time for both: djpeg's work is in another process.
BENCHMARK(BM_LoadAndFirstDraw)->Args({800, 600})->Args({4000, 3000})->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_Djpeg)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

class TRatioReporter : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> Times;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred)
        Times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};
} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::string theirs = "BM_Djpeg/min_time:1.000/real_time";
  for (const char* size : {"800/600", "4000/3000"}) {
    const std::string ours = std::string("BM_LoadAndFirstDraw/") + size + "/min_time:1.000/real_time";
    if (reporter.Times.count(ours) && reporter.Times.count(theirs))
      std::printf("load + first draw of a 4000 x 3000 JPEG into %s: %.2f x djpeg on the same file\n", size,
                  reporter.Times[ours] / reporter.Times[theirs]);
  }
  benchmark::Shutdown();
  return 0;
}
