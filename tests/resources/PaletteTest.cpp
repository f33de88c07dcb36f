#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRgb>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kDarkGrey = 0x808080;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kLightGrey = 0xD4D0C8;

constexpr int kCellSize = 16;
constexpr int kRows = 14;
constexpr int kColumns = 2;

// The colour a cell offers, read at the middle of its swatch.
QRgb CellColour(const QImage& palette, int row, int column) {
  return palette.pixel(1 + column * kCellSize + 8, 1 + row * kCellSize + 7) & 0xFFFFFF;
}

// What each pixel must be: a light grey first column, a white first row, and 16 x 16 cells, each
// a sunken swatch of its cell's colour, whose frame rules are tried from the outermost in.
QRgb Expected(const QImage& palette, int x, int y) {
  if (x == 0) return kLightGrey;
  if (y == 0) return kWhite;
  const int u = (x - 1) % kCellSize;
  const int v = (y - 1) % kCellSize;
  if (u == 15 || v == 15) return kWhite;
  if (u == 0 || v == 14) return kDarkGrey;
  if (v == 0 || u == 14) return kLightGrey;
  if (u == 1 || v == 13) return kBlack;
  return CellColour(palette, (y - 1) / kCellSize, (x - 1) / kCellSize);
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

TEST(PaletteTest, EveryCellIsASunkenSwatchOfOneColour) {
  const QImage palette = Palette();
  ASSERT_EQ(palette.width(), 1 + kColumns * kCellSize);
  ASSERT_EQ(palette.height(), 1 + kRows * kCellSize);
  int wrong = 0;
  for (int y = 0; y < palette.height(); ++y) {
    for (int x = 0; x < palette.width(); ++x) {
      const QRgb got = palette.pixel(x, y) & 0xFFFFFF;
      if (got != Expected(palette, x, y) && wrong++ < 10) {
        ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << got << ", expected "
                      << Expected(palette, x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Each cell is a choice of its own, and black, the pen's first colour, can be chosen again.
TEST(PaletteTest, EveryCellOffersAColourOfItsOwn) {
  const QImage palette = Palette();
  ASSERT_EQ(palette.height(), 1 + kRows * kCellSize);
  QSet<QRgb> offered;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column)
      offered.insert(CellColour(palette, row, column));
  }
  EXPECT_EQ(offered.size(), kRows * kColumns);
  EXPECT_TRUE(offered.contains(kBlack));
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
