#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRgb>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/JpegPicture.h"

namespace {

QByteArray Embedded(const char* name) {
  QFile file(QStringLiteral(":/") + QLatin1String(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::uint32_t BigEndian(const QByteArray& bytes, qsizetype at) {
  std::uint32_t value = 0;
  for (qsizetype i = at; i < at + 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
  return value;
}

struct PngChunk {
  QByteArray type;
  QByteArray data;
};

std::vector<PngChunk> PngChunks(const QByteArray& png) {
  std::vector<PngChunk> chunks;
  if (!png.startsWith("\x89PNG\r\n\x1a\n")) return chunks;
  qsizetype at = 8;
  while (at + 12 <= png.size()) {
    const auto length = static_cast<qsizetype>(BigEndian(png, at));
    if (at + 12 + length > png.size()) break;
    chunks.push_back({png.mid(at + 4, 4), png.mid(at + 8, length)});
    at += 12 + length;
  }
  return chunks;
}

const PngChunk* FindChunk(const std::vector<PngChunk>& chunks, const char* type) {
  for (const auto& chunk : chunks) {
    if (chunk.type == type) return &chunk;
  }
  return nullptr;
}

// IHDR: width, height, bit depth, colour type.
struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitDepth = 0;
  int colourType = 0;
};

PngHeader Header(const std::vector<PngChunk>& chunks) {
  const PngChunk* ihdr = FindChunk(chunks, "IHDR");
  if (ihdr == nullptr || ihdr->data.size() < 10) return {};
  return {BigEndian(ihdr->data, 0), BigEndian(ihdr->data, 4),
          static_cast<std::uint8_t>(ihdr->data[8]), static_cast<std::uint8_t>(ihdr->data[9])};
}

constexpr int kTrueColour = 2;
constexpr int kIndexed = 3;

TEST(IconTest, CaptionIconIsOpaqueTrueColour) {
  const auto chunks = PngChunks(Embedded("velkotvar.png"));
  const PngHeader header = Header(chunks);
  EXPECT_EQ(header.width, 32u);
  EXPECT_EQ(header.height, 32u);
  EXPECT_EQ(header.colourType, kTrueColour);
  EXPECT_EQ(header.bitDepth, 8);
  EXPECT_EQ(FindChunk(chunks, "tRNS"), nullptr) << "a transparent colour";

  const QImage icon(QStringLiteral(":/velkotvar.png"));
  EXPECT_EQ(icon.size(), QSize(32, 32));
  EXPECT_FALSE(icon.hasAlphaChannel());
}

TEST(IconTest, ProgramIconHasSixteenOpaqueColoursAtMost) {
  const auto chunks = PngChunks(Embedded("velkotvar-16.png"));
  const PngHeader header = Header(chunks);
  EXPECT_EQ(header.width, 32u);
  EXPECT_EQ(header.height, 32u);
  EXPECT_EQ(header.colourType, kIndexed);
  const PngChunk* palette = FindChunk(chunks, "PLTE");
  ASSERT_NE(palette, nullptr);
  EXPECT_LE(palette->data.size() / 3, 16);
  EXPECT_EQ(FindChunk(chunks, "tRNS"), nullptr) << "a transparent colour";

  const QImage icon(QStringLiteral(":/velkotvar-16.png"));
  ASSERT_EQ(icon.size(), QSize(32, 32));
  QSet<QRgb> used;
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) used.insert(icon.pixel(x, y));
  }
  EXPECT_LE(used.size(), 16);
  for (const QRgb colour : used) EXPECT_EQ(qAlpha(colour), 255);
}

// The executable's icon on Windows is the caption icon, pixel for pixel.
TEST(IconTest, WindowsIconIsTheCaptionIcon) {
  const QImage ico(QStringLiteral(VELKOTVAR_WINDOWS_ICON), "ICO");
  const QImage png(QStringLiteral(":/velkotvar.png"));
  ASSERT_FALSE(ico.isNull());
  EXPECT_EQ(ico.convertToFormat(QImage::Format_RGB32), png.convertToFormat(QImage::Format_RGB32));
}

struct JpegFrame {
  int marker = 0;  // 0xC0 baseline, 0xC2 progressive, ...
  int precision = 0;
  int height = 0;
  int width = 0;
  int components = 0;
};

// The first start-of-frame segment, found by walking the segments before the scan.
JpegFrame FirstFrame(const QByteArray& jpeg) {
  const auto byteAt = [&jpeg](qsizetype at) { return static_cast<std::uint8_t>(jpeg[at]); };
  qsizetype at = 2;
  while (at + 10 <= jpeg.size() && byteAt(at) == 0xFF && byteAt(at + 1) != 0xDA) {
    const int marker = byteAt(at + 1);
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      return {marker, byteAt(at + 4), byteAt(at + 5) << 8 | byteAt(at + 6),
              byteAt(at + 7) << 8 | byteAt(at + 8), byteAt(at + 9)};
    }
    at += 2 + (byteAt(at + 2) << 8 | byteAt(at + 3));
  }
  return {};
}

TEST(AboutPictureTest, IsABaselineColourJpegOf217Square) {
  const JpegFrame frame = FirstFrame(Embedded("about.jpg"));
  EXPECT_EQ(frame.marker, 0xC0);
  EXPECT_EQ(frame.precision, 8);
  EXPECT_EQ(frame.width, 217);
  EXPECT_EQ(frame.height, 217);
  EXPECT_EQ(frame.components, 3);
  EXPECT_EQ(QImage(QStringLiteral(":/about.jpg")).size(), QSize(217, 217));
}

// Qt's own reader is an independent decoder of the same picture.
TEST(AboutPictureTest, DecodesAsQtReadsIt) {
  const QByteArray bytes = Embedded("about.jpg");
  velkotvar::platform::JpegPicture picture(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  const std::vector<std::uint8_t>& pixels = picture.Pixels();
  const QImage reference =
      QImage(QStringLiteral(":/about.jpg")).convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(reference.size(), QSize(217, 217));
  ASSERT_EQ(pixels.size(), std::size_t{217} * 217 * 3);
  int worst = 0;
  for (int y = 0; y < 217; ++y) {
    const std::uint8_t* row = reference.constScanLine(y);
    for (int i = 0; i < 217 * 3; ++i) {
      worst = std::max(worst, std::abs(pixels[static_cast<std::size_t>(y * 217 * 3 + i)] - row[i]));
    }
  }
  EXPECT_LE(worst, 2);
}

}  // namespace
