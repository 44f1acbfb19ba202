// kvizorium-tool fill: argument forms, the files it writes and the arguments it refuses.
#include "TestGraph.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The tool is looked for in the folder of the test binary, so these tests run only when both are
// built into the same place.
QString Tool() { return QCoreApplication::applicationDirPath() + QStringLiteral("/kvizorium-tool"); }

// Runs "kvizorium-tool fill" with the given arguments and returns its exit code, or -1 when it has
// not finished within 30 seconds, so a hung tool fails the expectations instead of blocking the
// run.
int RunFill(const QStringList& args) {
  QProcess p;
  p.start(Tool(), QStringList{QStringLiteral("fill")} + args);
  if (!p.waitForFinished(30000))
    return -1;
  return p.exitCode();
}

// Expands to an unbraced if with GTEST_SKIP, so it must stand as the first statement of a test
// body and be followed by a semicolon.
#define SKIP_WITHOUT_TOOL()                                                                                  \
  if (!QFileInfo::exists(Tool()))                                                                            \
  GTEST_SKIP() << "kvizorium-tool not built"
} // namespace

// The style is given as a name in any letter case or as a number, and colours as $hex in either
// case or as decimal. Each written image must match the reference, which is DrawFillEffect drawn
// over a white bitmap of the same size.
TEST(FillTool, WritesTheEffectAsPngAndBmp) {
  SKIP_WITHOUT_TOOL();
  QTemporaryDir dir;
  struct Case {
    QStringList args;
    uint8_t style;
    TColor start, end;
  } cases[] = {
      {{"FSPYRAMIDRIGHT", "37", "23", "$00AF7A4E", "14597795", "a.png"}, fsPyramidRight, 0x00AF7A4E, 14597795},
      {{"17", "37", "23", "$00af7a4e", "$DEBEA3", "b.bmp"}, fsPyramidRight, 0x00AF7A4E, 0xDEBEA3},
      {{"fsclienttocenter", "8", "4", "0", "$C8C8C8", "c.bmp"}, fsClientToCenter, 0, 0xC8C8C8},
      {{"200", "5", "5", "0", "255", "d.png"}, 200, 0, 255}, // no style: the white bitmap
  };
  for (Case& c : cases) {
    // The bare file name is swapped for a path inside the temporary folder, so every output is
    // removed with it.
    c.args.last() = dir.filePath(c.args.last());
    ASSERT_EQ(RunFill(c.args), 0) << c.args.join(' ').toStdString();
    QImage written(c.args.last());
    ASSERT_FALSE(written.isNull());
    // Arguments 1 and 2 are the width and height, and they also size the reference image.
    const int w = c.args[1].toInt(), h = c.args[2].toInt();
    QImage expected = NewWhiteBitmap(w, h);
    TRasterCanvas canvas(expected);
    DrawFillEffect(canvas, TRect{0, 0, w, h}, c.start, c.end, c.style);
    // The loaded file is converted to RGB32 before it is compared, so the format the reader picks
    // for PNG or BMP does not decide the result.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expected) << c.args.join(' ').toStdString();
    if (c.args.last().endsWith(QLatin1String(".bmp"))) {
      QFile f(c.args.last());
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      // In a BMP file the bits-per-pixel field sits at byte 28, after the 14-byte file header and
      // 14 bytes of the info header, so 30 bytes are enough to reach it.
      const QByteArray header = f.read(30);
      EXPECT_EQ(uint8_t(header[28]), 24) << "bits per pixel";
    }
  }
}

// Exit code 2 is for a bad command line: an unknown style name, style 256 (one past a byte), zero
// width, negative height, a non-hex $ colour, 4294967296 (one past 32 bits), a .gif output, or no
// output path at all.
TEST(FillTool, RefusesBadArguments) {
  SKIP_WITHOUT_TOOL();
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("x.png"));
  const QStringList bad[] = {
      {"fsNoSuchStyle", "4", "4", "0", "0", out},
      {"256", "4", "4", "0", "0", out},
      {"2", "0", "4", "0", "0", out},
      {"2", "4", "-4", "0", "0", out},
      {"2", "4", "4", "$XYZ", "0", out},
      {"2", "4", "4", "0", "4294967296", out},
      {"2", "4", "4", "0", "0", dir.filePath(QStringLiteral("x.gif"))},
      {"2", "4", "4", "0", "0"},
  };
  for (const QStringList& args : bad) {
    EXPECT_EQ(RunFill(args), 2) << args.join(' ').toStdString();
    // Only the .png path is checked, so a refused case must not have written that file before
    // refusing.
    EXPECT_FALSE(QFileInfo::exists(out)) << args.join(' ').toStdString();
  }
  // A folder that does not exist is a failure of the write, reported as such.
  EXPECT_EQ(RunFill({"2", "4", "4", "0", "0", dir.filePath(QStringLiteral("none/x.png"))}), 1);
}
