#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRgb>
#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kDarkGrey = 0x808080;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kLightGrey = 0xD4D0C8;

// {left column, right column} of each row of cells.
constexpr std::array<std::array<QRgb, 2>, 14> kCellColours{{
    {0x804000, 0xFF8040},
    {0x4000FF, 0xFF0080},
    {0x004080, 0x8080FF},
    {0x0080FF, 0x80FFFF},
    {0x004040, 0x00FF80},
    {0x808040, 0xFFFF80},
    {0x800080, 0xFF00FF},
    {0x000080, 0x0000FF},
    {0x008080, 0x00FFFF},
    {0x008000, 0x00FF00},
    {0x808000, 0xFFFF00},
    {0x800000, 0xFF0000},
    {0x808080, 0xC0C0C0},
    {0x000000, 0xFFFFFF},
}};

// What each pixel must be: a light grey first column, a white first row, and 16 x 16 cells
// whose frame rules are tried from the outermost in.
QRgb Expected(int x, int y) {
  if (x == 0) return kLightGrey;
  if (y == 0) return kWhite;
  const int column = (x - 1) / 16;
  const int row = (y - 1) / 16;
  const int u = (x - 1) % 16;
  const int v = (y - 1) % 16;
  if (u == 15 || v == 15) return kWhite;
  if (u == 0 || v == 14) return kDarkGrey;
  if (v == 0 || u == 14) return kLightGrey;
  if (u == 1 || v == 13) return kBlack;
  return kCellColours[row][column];
}

QImage Palette() { return QImage(QStringLiteral(":/palette.bmp")); }

TEST(PaletteTest, IsAnUncompressed24BitBitmap) {
  QFile file(QStringLiteral(":/palette.bmp"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_GE(bytes.size(), 54);
  const auto byteAt = [&bytes](int at) { return static_cast<std::uint8_t>(bytes[at]); };
  EXPECT_EQ(bytes.left(2), QByteArray("BM"));
  EXPECT_EQ(byteAt(28) | byteAt(29) << 8, 24) << "bits per pixel";
  EXPECT_EQ(byteAt(30) | byteAt(31) << 8 | byteAt(32) << 16 | byteAt(33) << 24, 0) << "compression";
}

TEST(PaletteTest, EveryPixelFollowsTheCellRules) {
  const QImage palette = Palette();
  ASSERT_EQ(palette.width(), 33);
  ASSERT_EQ(palette.height(), 225);
  int wrong = 0;
  for (int y = 0; y < palette.height(); ++y) {
    for (int x = 0; x < palette.width(); ++x) {
      const QRgb got = palette.pixel(x, y) & 0xFFFFFF;
      if (got != Expected(x, y) && wrong++ < 10) {
        ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << got << ", expected "
                      << Expected(x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

struct Pick {
  int x;
  int y;
  QRgb colour;
};

void PrintTo(const Pick& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

class PalettePickTest : public testing::TestWithParam<Pick> {};

TEST_P(PalettePickTest, PixelHasTheColourAClickPicks) {
  const Pick& pick = GetParam();
  EXPECT_EQ(Palette().pixel(pick.x, pick.y) & 0xFFFFFF, pick.colour);
}

INSTANTIATE_TEST_SUITE_P(Clicks, PalettePickTest,
                         testing::Values(Pick{8, 8, 0x804000}, Pick{24, 200, 0xC0C0C0},
                                         Pick{24, 216, 0xFFFFFF}, Pick{0, 100, 0xD4D0C8},
                                         Pick{32, 224, 0xFFFFFF}, Pick{14, 18, 0x4000FF}));

}  // namespace
