// Saving and loading a test of 500 questions with 20 objects each (every tenth object a 100 KB JPEG
// picture) against writing and reading the same number of bytes with plain file I/O. The ratios are
// printed after the run. Pictures are not decoded while loading.
#include "Creators.h"
#include "DIBImage.h"
#include "Document.h"
#include "Graphics.h"
#include "StandardGraphics.h"
#include "TestFileIO.h"
#include "TestObjects.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {
// 500 x 20 = 10,000 objects; every tenth is a picture, so 1,000 pictures.
constexpr int Questions = 500;
constexpr int ObjectsPerQuestion = 20;

// Built once through Fixture() and shared by all four benchmarks, so all of them use the same file
// and size.
struct TFixture {
  TTestDocument doc;
  QWidget surface;
  // doc and surface are declared first, so they exist when the creators are constructed from them.
  TObjectCreators creators{doc, &surface, nullptr};
  QList<TTestQuery*> queries;
  // Two evaluation rows, written at the end of the file.
  TTableRows rows{{QStringLiteral("50"), QStringLiteral("elégséges")}, {QStringLiteral("90"), QStringLiteral("jeles")}};
  QTemporaryDir dir;
  QString path;
  qint64 fileSize = 0;

  TFixture() {
    // The creators are registered as the object streamer before any object is made or saved.
    SetObjectStreamer(&creators);
    // A noisy picture compresses badly: about 100 KB as JPEG.
    QImage noise(220, 220, QImage::Format_RGB32);
    // A fixed seed gives the same noise, and so a JPEG of the same size, on every run.
    QRandomGenerator rng(7);
    for (int y = 0; y < noise.height(); ++y)
      for (int x = 0; x < noise.width(); ++x)
        noise.setPixel(x, y, rng.generate());
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    noise.save(&jpeg, "JPG", 95);
    // The class lookup needs the picture classes registered, which main does before any benchmark
    // runs.
    auto graphic = FindGraphicClass(QStringLiteral("TJPEGImage"))->Create();
    QBuffer in(&jpeg.buffer());
    in.open(QIODevice::ReadOnly);
    graphic->LoadFromStream(in);
    TPicture picture;
    picture.SetGraphic(std::move(graphic));

    for (int i = 0; i < Questions; ++i) {
      auto* q = new TTestQuery;
      for (int k = 0; k < ObjectsPerQuestion; ++k) {
        QWidget* o = nullptr;
        // Per question: k = 0 and 10 pictures, 1-3 and 11-13 labels, 4 and 14 edits, 5 and 15
        // memos, and the other 8 check boxes.
        switch (k % 10) {
        case 0: o = creators.NewImage(k, k, &picture, 220, 220); break;
        case 1: case 2: case 3: o = creators.NewLabel(k, k, QStringLiteral("Címke szövege %1").arg(k)); break;
        case 4: o = creators.NewEdit(k, k, QStringLiteral("válasz"), 121); break;
        case 5: o = creators.NewMemo(k, k, QStringLiteral("első\nmásodik"), 185, 89); break;
        default: o = creators.NewCheckBox(k, k, QStringLiteral("Állítás %1").arg(k)); break;
        }
        // Detached from the creation surface, so the object is held only by the question's list.
        o->setParent(nullptr);
        q->Objects.append(o);
      }
      queries.append(q);
    }
    path = dir.filePath(QStringLiteral("bench.tst"));
    Save();
    // The size of the first save; it sets the plain write size and the byte counts.
    fileSize = QFile(path).size();
  }
  // Opening WriteOnly truncates, so each call rewrites the whole file.
  void Save() {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // Empty header, stepping not allowed, exit allowed, then the questions and rows.
    WriteTestFile(f, {}, false, true, queries, rows);
  }
};

TFixture& Fixture() {
  static TFixture f;
  return f;
}

std::map<std::string, double>& Times() {
  static std::map<std::string, double> t;
  return t;
}

// Stores the mean seconds per iteration under the name for the ratios in main.
void Record(benchmark::State& state, const char* name, double seconds) {
  Times()[name] = seconds / double(state.iterations());
  state.SetBytesProcessed(int64_t(state.iterations()) * Fixture().fileSize);
}

void BM_SaveTest(benchmark::State& state) {
  TFixture& f = Fixture();
  double total = 0;
  for (auto _ : state) {
    // Timed by hand around the work alone, and Record uses this sum rather than the library's
    // clock.
    auto start = std::chrono::steady_clock::now();
    f.Save();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  Record(state, "save", total);
}

void BM_LoadTest(benchmark::State& state) {
  TFixture& f = Fixture();
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    TTestFileContent content;
    ReadTestFile(f.path, content);
    benchmark::DoNotOptimize(content.Queries.size());
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Releasing the objects is not part of loading.
    state.PauseTiming();
    // Destroyed and rebuilt in place while paused, so releasing the objects is not timed and the
    // end-of-scope destructor meets an empty object.
    content.~TTestFileContent();
    new (&content) TTestFileContent;
    state.ResumeTiming();
  }
  Record(state, "load", total);
}

void BM_PlainWrite(benchmark::State& state) {
  TFixture& f = Fixture();
  // The same number of bytes as the test file.
  const QByteArray bytes(f.fileSize, 'x');
  const QString path = f.dir.filePath(QStringLiteral("plain.bin"));
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    // Closing inside the timed span counts the flush.
    out.close();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  Record(state, "plain write", total);
}

void BM_PlainRead(benchmark::State& state) {
  TFixture& f = Fixture();
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    QFile in(f.path);
    in.open(QIODevice::ReadOnly);
    // Reads the real test file, so both reads cover the same bytes.
    benchmark::DoNotOptimize(in.readAll().size());
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  Record(state, "plain read", total);
}

BENCHMARK(BM_SaveTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A full widget application, since the fixture creates widgets.
  QApplication app(argc, argv);
  // Both registrations come before the fixture is first built.
  RegisterStandardGraphics();
  RegisterDIBGraphic();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  auto& t = Times();
  // Calling Fixture() here builds the fixture even when no benchmark ran.
  std::printf("\nfile size %lld bytes\n", static_cast<long long>(Fixture().fileSize));
  // A ratio is printed only when both of its runs took place, for example when a filter skipped
  // neither.
  if (t.count("save") && t.count("plain write"))
    std::printf("save / plain write: %.2f\n", t["save"] / t["plain write"]);
  if (t.count("load") && t.count("plain read"))
    std::printf("load / plain read:  %.2f\n", t["load"] / t["plain read"]);
  benchmark::Shutdown();
  return 0;
}
