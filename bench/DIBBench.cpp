// Speed of the DIB conversions, compression and file forms on a 4000 x 3000 24-bit picture made here.
// With KVZ_DIB_BENCH_SAVE=path the picture is also written there (bench/compare-imagemagick.sh feeds the
// same picture to ImageMagick).
#include "DIBImage.h"

#include <QBuffer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// Each pixel is 3 bytes, so one pass over the 4000 x 3000 picture is 36,000,000 bytes, which is
// what SetBytes counts per iteration.
constexpr int Width = 4000;
constexpr int Height = 3000;

// A photo-like picture: smooth gradients with a few sharp shapes and some noise.
const TDIB& Source() {
  // The lambda runs once, on the first call of Source(); every later call returns the same
  // picture, and each benchmark copies it rather than changing it.
  static const TDIB picture = [] {
    TDIB dib;
    dib.NewImage(Width, Height, 24);
    // A fixed seed gives the same picture on every run, so timings stay comparable.
    uint32_t seed = 12345;
    for (int y = 0; y < Height; ++y) {
      uint8_t* row = dib.ScanLine(y);
      for (int x = 0; x < Width; ++x) {
        // Linear congruential step; uint32_t arithmetic wraps modulo 2^32.
        seed = seed * 1664525u + 1013904223u;
        // The top three bits give 0..7, so the noise lies in -4..3.
        const int noise = int(seed >> 29) - 4;
        // A disc of radius 600 centred at (1500, 1200); for example (1500, 1200) gives 0 < 360000
        // and is inside.
        const bool disc = (x - 1500) * (x - 1500) + (y - 1200) * (y - 1200) < 600 * 600;
        // Outside the disc red ramps with x: x = 2000 gives 2000 * 255 / 4000 = 127.
        const int r = disc ? 220 : x * 255 / Width;
        const int g = disc ? 40 : y * 255 / Height;
        // A checkerboard of 250-pixel squares: (x / 250 + y / 250) odd gives 180, even gives 60.
        const int b = ((x / 250 + y / 250) & 1) ? 180 : 60;
        // Bytes go blue, green, red within a pixel; clamp keeps noisy values in range, so 255 + 3
        // stays 255.
        row[3 * x] = uint8_t(std::clamp(b + noise, 0, 255));
        row[3 * x + 1] = uint8_t(std::clamp(g + noise, 0, 255));
        row[3 * x + 2] = uint8_t(std::clamp(r + noise, 0, 255));
      }
    }
    return dib;
  }();
  return picture;
}

// Prepares the input for the compression benchmarks outside their timed loops.
TDIB Reduced(int bits, bool compressed) {
  TDIB dib(Source());
  dib.SetBitCount(bits);
  if (compressed) dib.Compress();
  return dib;
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(int64_t(state.iterations()) * Width * Height * 3);
}

void BM_To8Bits(benchmark::State& state) {
  for (auto _ : state) {
    // The copy is inside the loop, so each iteration converts a fresh 24-bit picture and the copy
    // is timed too.
    TDIB dib(Source());
    dib.SetBitCount(8);
    benchmark::DoNotOptimize(dib.PixelDataSize());
  }
  SetBytes(state);
}

void BM_To4Bits(benchmark::State& state) {
  for (auto _ : state) {
    TDIB dib(Source());
    dib.SetBitCount(4);
    benchmark::DoNotOptimize(dib.PixelDataSize());
  }
  SetBytes(state);
}

void BM_Greyscale8(benchmark::State& state) {
  for (auto _ : state) {
    TDIB dib(Source());
    dib.Greyscale(8);
    benchmark::DoNotOptimize(dib.PixelDataSize());
  }
  SetBytes(state);
}

void BM_Negative(benchmark::State& state) {
  for (auto _ : state) {
    TDIB dib(Source());
    dib.Negative(); // includes taking its own copy of the shared pixels
    benchmark::DoNotOptimize(dib.PixelData());
  }
  SetBytes(state);
}

// range(0) is the depth from Arg(8) or Arg(4); no byte count is set, so only time is reported.
void BM_Compress(benchmark::State& state) {
  const TDIB reduced = Reduced(int(state.range(0)), false);
  for (auto _ : state) {
    TDIB dib(reduced);
    dib.Compress();
    benchmark::DoNotOptimize(dib.PixelDataSize());
  }
}

void BM_Decompress(benchmark::State& state) {
  const TDIB compressed = Reduced(int(state.range(0)), true);
  for (auto _ : state) {
    TDIB dib(compressed);
    dib.Decompress();
    benchmark::DoNotOptimize(dib.PixelDataSize());
  }
}

void BM_SaveToStream(benchmark::State& state) {
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A new buffer per iteration, so its growth while writing is part of the time.
    Source().SaveToStream(buffer);
    benchmark::DoNotOptimize(buffer.data().size());
  }
  SetBytes(state);
}

void BM_LoadFromStream(benchmark::State& state) {
  // The file form is made once; each iteration reads the same bytes.
  QBuffer saved;
  saved.open(QIODevice::WriteOnly);
  Source().SaveToStream(saved);
  QByteArray bytes = saved.data();
  for (auto _ : state) {
    // Opening a fresh buffer ReadOnly starts each load at position 0.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TDIB dib;
    dib.LoadFromStream(buffer);
    benchmark::DoNotOptimize(dib.PixelDataSize());
  }
  SetBytes(state);
}

} // namespace

BENCHMARK(BM_To8Bits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_To4Bits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Greyscale8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Negative)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compress)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decompress)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromStream)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The offscreen platform lets the application start without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Saving here also builds the picture before any timing starts.
  if (const char* path = std::getenv("KVZ_DIB_BENCH_SAVE")) Source().SaveToFile(QString::fromLocal8Bit(path));
  benchmark::Initialize(&argc, argv);
  // Returns 1 when arguments remain that the benchmark library did not consume.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
