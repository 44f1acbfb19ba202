// Fill style table: names by value, values by name (ASCII case ignored), round trip of every style.
#include "FillStyle.h"
#include <gtest/gtest.h>

TEST(FillStyle, EveryValueRoundTripsThroughItsName) {
  for (int v = 0; v < FillStyleCount; ++v) {
    const QString name = FillStyleToName(uint8_t(v));
    ASSERT_FALSE(name.isEmpty()) << v;
    EXPECT_EQ(NameToFillStyle(name), v) << name.toStdString();
    EXPECT_EQ(NameToFillStyle(name.toUpper()), v) << name.toStdString();
  }
}

TEST(FillStyle, Lookups) {
  struct Case {
    const char* name;
    TFillType expected;
  } cases[] = {
      {"fsLeftToRight", fsLeftToRight},
      {"FSLEFTTORIGHT", fsLeftToRight},
      {"fsbottomtoright", fsBottomToRight},
      {"", fsSolidStart},
      {"fsLeftToRightX", fsSolidStart}, // extra characters match nothing
      {"fsLeftToRigh", fsSolidStart},
      {"nothing", fsSolidStart},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NameToFillStyle(QString::fromUtf8(c.name)), c.expected) << c.name;
  // Only A-Z fold: a non-ASCII letter that folds to 'I' elsewhere must not match.
  EXPECT_EQ(NameToFillStyle(QStringLiteral("fsLeftToR\u0130ght")), fsSolidStart);
  EXPECT_EQ(FillStyleToName(2), QStringLiteral("fsLeftToRight"));
  EXPECT_EQ(FillStyleToName(41), QStringLiteral("fsBottomToRight"));
  EXPECT_EQ(FillStyleToName(42), QString());
  EXPECT_EQ(FillStyleToName(255), QString());
}
