// kvizorium-tool picture convert with the DIB operations and picture info of a TDIB, run as the user runs
// them; each result is compared with the same operations done in-process.
#include "DIBImage.h"
#include "DIBTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TRun {
  int Code = -1;
  QString Out, Err;
};

TRun Tool(const QStringList& args) {
  QProcess process;
  process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kvizorium-tool"), args);
  TRun run;
  if (!process.waitForFinished(60000)) return run;
  run.Code = process.exitCode();
  run.Out = QString::fromUtf8(process.readAllStandardOutput());
  run.Err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PictureOps : public ::testing::Test {
protected:
  void SetUp() override {
    if (!QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/kvizorium-tool")))
      GTEST_SKIP() << "kvizorium-tool not built";
    source_.NewImage(23, 7, 24);
    for (int y = 0; y < 7; ++y)
      for (int i = 0; i < 69; ++i)
        source_.ScanLine(y)[i] = uint8_t(i < 30 ? 200 : (y * 40 + i * 9) & 0xFF);
    input_ = dir_.filePath(QStringLiteral("in.dib"));
    source_.SaveToFile(input_);
  }
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  QTemporaryDir dir_;
  TDIB source_;
  QString input_;
};

} // namespace

// Each case pairs the tool flags with the same TDIB calls made in-process; the tool applies its
// flags left to right, so the lambdas must call the operations in the same order as the flags.
TEST_F(PictureOps, OperationsApplyInOrderAsTheEditorDoesThem) {
  struct Case {
    QStringList ops;
    std::function<void(TDIB&)> apply;
  } cases[] = {
      {{"--bits", "4", "--compress"},
       [](TDIB& d) {
         d.SetBitCount(4);
         d.Compress();
       }},
      {{"--grey", "8", "--negative"},
       [](TDIB& d) {
         d.Greyscale(8);
         d.Negative();
       }},
      {{"--bits", "8", "--compress", "--decompress", "--bits", "1"},
       [](TDIB& d) {
         d.SetBitCount(8);
         d.Compress();
         d.Decompress();
         d.SetBitCount(1);
       }},
      {{"--negative", "--grey", "1"},
       [](TDIB& d) {
         d.Negative();
         d.Greyscale(1);
       }},
  };
  for (const Case& c : cases) {
    // A fresh copy of source_ per case keeps every case starting from the same unmodified picture.
    TDIB expected(source_);
    c.apply(expected);
    // out.bmp is reused by every case, so each run overwrites the previous case's output.
    const TRun run = Tool(QStringList{"picture", "convert", input_, Path("out.bmp")} + c.ops);
    ASSERT_EQ(run.Code, 0) << c.ops.join(' ').toStdString() << ": " << run.Err.toStdString();
    // The BMP output must match SaveBytes of the expected TDIB byte for byte.
    EXPECT_EQ(ReadAll(Path("out.bmp")), SaveBytes(expected)) << c.ops.join(' ').toStdString();

    ASSERT_EQ(Tool(QStringList{"picture", "convert", input_, Path("out.png")} + c.ops).Code, 0);
    QImage png(Path("out.png"));
    // The PNG check compares pixels only: both sides are converted to RGB32 first, so the stored
    // PNG format does not matter.
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32),
              expected.ToImage().convertToFormat(QImage::Format_RGB32))
        << c.ops.join(' ').toStdString();
  }
}

TEST_F(PictureOps, InfoReportsTheDIBFields) {
  // The file is produced by the tool itself, so info is checked on a compressed 8-bit DIB written
  // by convert; the expected size comes from doing the same two operations in-process.
  ASSERT_EQ(Tool({"picture", "convert", input_, Path("c.dib"), "--bits", "8", "--compress"}).Code, 0);
  TDIB expected(source_);
  expected.SetBitCount(8);
  expected.Compress();
  const TRun run = Tool({"picture", "info", Path("c.dib")});
  ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
  // These are plain substring checks on the printed text, so key spelling, spacing and quoting
  // must match exactly.
  EXPECT_TRUE(run.Out.contains(QStringLiteral("\"class\": \"TDIB\""))) << run.Out.toStdString();
  EXPECT_TRUE(run.Out.contains(QStringLiteral("\"bitCount\": 8"))) << run.Out.toStdString();
  EXPECT_TRUE(run.Out.contains(QStringLiteral("\"compressed\": true"))) << run.Out.toStdString();
  EXPECT_TRUE(run.Out.contains(QStringLiteral("\"pixelDataSize\": %1").arg(expected.PixelDataSize())))
      << run.Out.toStdString();
}

TEST_F(PictureOps, OtherPicturesBecomeDIBs) {
  // A .bmp loads as a bitmap; --dib turns it into the DIB of its depth, which saves as the DIB writes it.
  QFile::copy(input_, Path("in.bmp"));
  const TRun run = Tool({"picture", "convert", Path("in.bmp"), Path("out.dib"), "--dib"});
  ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
  // With no other operations, --dib must reproduce exactly the bytes the TDIB writes for the
  // original picture.
  EXPECT_EQ(ReadAll(Path("out.dib")), SaveBytes(source_));
  EXPECT_TRUE(Tool({"picture", "info", Path("out.dib")}).Out.contains(QStringLiteral("\"class\": \"TDIB\"")));
}

TEST_F(PictureOps, BadOperationsAndFailingConversions) {
  struct Case {
    QStringList ops;
    int code;
    QString message;
  } cases[] = {
      {{"--sepia"}, 2, QStringLiteral("unknown operation: --sepia")},
      {{"--bits"}, 2, QStringLiteral("--bits needs a bit count")},
      {{"--grey", "x"}, 2, QStringLiteral("--grey needs a bit count")},
      {{"--bits", "3"}, 2, QStringLiteral("bit count must be 1, 4, 8, 16, 24 or 32")},
      // The operations set the 8-8-8 pixel format first, which 16 bits cannot hold.
      {{"--bits", "16"}, 1, QStringLiteral("PixelFormat in invalid")},
  };
  // Usage errors are expected to exit with 2 and a failed conversion with 1, each with its message
  // on stderr.
  for (const Case& c : cases) {
    const TRun run = Tool(QStringList{"picture", "convert", input_, Path("bad.bmp")} + c.ops);
    EXPECT_EQ(run.Code, c.code) << c.ops.join(' ').toStdString();
    EXPECT_TRUE(run.Err.contains(c.message)) << run.Err.toStdString();
    // No case may leave an output file behind, whether it failed during argument checking or
    // during conversion.
    EXPECT_FALSE(QFile::exists(Path("bad.bmp")));
  }
}
