// kvizorium-tool picture info|convert, run as the user runs it: JSON on standard output, the picture
// layer's message and exit code 1 on errors, a usage line and exit code 2 on bad arguments.
#include "JPEGImage.h"
#include "PictureFixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// ExitCode stays -1 when the process does not finish within the wait, including when it never
// starts.
struct TRun {
  int ExitCode = -1;
  QString Out, Err;
};

// The tool is looked for in the same directory as the test executable.
QString ToolPath() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/kvizorium-tool");
}

TRun Tool(const QStringList& args) {
  QProcess p;
  p.start(ToolPath(), args);
  TRun r;
  if (!p.waitForFinished(60000)) return r;
  // A crash is mapped to -2 so it cannot be mistaken for an exit code the tool chose.
  r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  r.Out = QString::fromUtf8(p.readAllStandardOutput());
  r.Err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

class PictureTool : public ::testing::Test {
protected:
  // Each test gets its own temporary directory, which QTemporaryDir deletes along with the
  // fixture.
  QTemporaryDir Dir;
  void SetUp() override {
    // The tool is built beside the tests by the full build.
    if (!QFileInfo::exists(ToolPath())) GTEST_SKIP() << "kvizorium-tool not built";
  }
  // Returns the full path even when opening fails; the failure is recorded, and the tool then
  // meets a missing or empty file.
  QString Write(const QString& name, const QByteArray& bytes) {
    QFile f(Dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
  // Returns an empty array when the file cannot be read, so the byte comparison then fails.
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};
} // namespace

// Output is compared as an exact string after trimming, so key order and spacing are part of what
// is tested.
TEST_F(PictureTool, InfoPrintsOneJsonObject) {
  QImage photo(30, 20, QImage::Format_RGB32);
  photo.fill(Qt::red);
  struct Case {
    QString file;
    QString expected;
  } cases[] = {
      {Write(QStringLiteral("a.jpg"), EncodeJPEG(photo, 90)),
       QStringLiteral(R"({"class": "TJPEGImage", "width": 30, "height": 20})")},
      {Write(QStringLiteral("b.bmp"), Fixtures::Rle8Bitmap()),
       QStringLiteral(
           R"({"class": "TBitmap", "width": 3, "height": 2, "bitCount": 8, "compressed": true, "pixelDataSize": 10})")},
      {Write(QStringLiteral("c.ico"), Fixtures::TwoImageIcon()),
       QStringLiteral(R"({"class": "TIcon", "width": 4, "height": 4})")},
      {Write(QStringLiteral("d.emf"), Fixtures::TinyEmf()),
       QStringLiteral(R"({"class": "TMetafile", "width": 96, "height": 48})")},
  };
  for (const Case& c : cases) {
    const TRun r = Tool({QStringLiteral("picture"), QStringLiteral("info"), c.file});
    EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    EXPECT_EQ(r.Out.trimmed(), c.expected);
  }
}

TEST_F(PictureTool, ConvertKeepsBytesOrWritesPng) {
  const QString in = Write(QStringLiteral("in.wmf"), Fixtures::TinyWmf());
  const QString copy = Dir.filePath(QStringLiteral("copy.wmf"));
  // Converting to the same extension copies the input bytes unchanged.
  EXPECT_EQ(Tool({QStringLiteral("picture"), QStringLiteral("convert"), in, copy}).ExitCode, 0);
  EXPECT_EQ(Read(copy), Fixtures::TinyWmf());

  const QString bmp = Write(QStringLiteral("in.bmp"), Fixtures::Rle8Bitmap());
  const QString png = Dir.filePath(QStringLiteral("out.png"));
  EXPECT_EQ(Tool({QStringLiteral("picture"), QStringLiteral("convert"), bmp, png}).ExitCode, 0);
  const QImage image(png);
  ASSERT_EQ(image.size(), QSize(3, 2));
  // Pixel (0, 0) is blue because bitmap rows are stored bottom first, so the fixture's top row
  // (blue, red, red) becomes image row 0.
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(2, 1), qRgb(255, 0, 0));
}

TEST_F(PictureTool, ErrorsAndBadArguments) {
  struct Case {
    QStringList args;
    int exitCode;
    const char* message;
  } cases[] = {
      {{QStringLiteral("picture"), QStringLiteral("info"), Write(QStringLiteral("x.jpg"), "not a jpeg")},
       1,
       "JPEG image is not valid"},
      {{QStringLiteral("picture"), QStringLiteral("info"), Write(QStringLiteral("x.png"), "whatever")},
       1,
       "Unknown picture file extension (.png)"},
      {{QStringLiteral("picture"), QStringLiteral("info"), Dir.filePath(QStringLiteral("missing.bmp"))},
       1,
       "Cannot open file"},
      {{QStringLiteral("picture"), QStringLiteral("convert"), Write(QStringLiteral("y.ico"), "no icon"),
        Dir.filePath(QStringLiteral("y.png"))},
       1,
       "Icon image is not valid"},
      {{QStringLiteral("picture")}, 2, "usage:"},
      {{QStringLiteral("picture"), QStringLiteral("info")}, 2, "usage:"},
      {{QStringLiteral("picture"), QStringLiteral("show"), QStringLiteral("a.bmp")}, 2, "usage:"},
      {{QStringLiteral("picture"), QStringLiteral("convert"), QStringLiteral("a.bmp")}, 2, "usage:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
    const TRun r = Tool(c.args);
    EXPECT_EQ(r.ExitCode, c.exitCode);
    EXPECT_TRUE(r.Err.contains(QLatin1String(c.message))) << r.Err.toStdString();
    // Nothing goes to standard output on failure; messages go to standard error only.
    EXPECT_TRUE(r.Out.isEmpty());
  }
  // A failed convert leaves no output file behind.
  EXPECT_FALSE(QFileInfo::exists(Dir.filePath(QStringLiteral("y.png"))));
}
