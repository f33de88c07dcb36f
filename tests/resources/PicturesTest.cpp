#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRgb>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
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

// The window icon's sizes, as the build renders them for the hicolor theme; the caption takes 32.
class WindowIconTest : public testing::TestWithParam<int> {};

QString WindowIconName(int size) { return QStringLiteral("icons/%1x%1/velkotvar.png").arg(size); }

TEST_P(WindowIconTest, IsOpaqueTrueColourOfItsSize) {
  const int size = GetParam();
  const QString name = WindowIconName(size);
  const auto chunks = PngChunks(Embedded(name.toLatin1().constData()));
  const PngHeader header = Header(chunks);
  EXPECT_EQ(header.width, static_cast<std::uint32_t>(size));
  EXPECT_EQ(header.height, static_cast<std::uint32_t>(size));
  EXPECT_EQ(header.colourType, kTrueColour);
  EXPECT_EQ(header.bitDepth, 8);
  EXPECT_EQ(FindChunk(chunks, "tRNS"), nullptr) << "a transparent colour";

  const QImage icon(QStringLiteral(":/") + name);
  EXPECT_EQ(icon.size(), QSize(size, size));
  EXPECT_FALSE(icon.hasAlphaChannel());
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowIconTest, testing::Values(16, 24, 32, 48, 64, 128, 256));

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

std::uint16_t LittleEndian16(const QByteArray& bytes, qsizetype at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

std::uint32_t LittleEndian32(const QByteArray& bytes, qsizetype at) {
  return LittleEndian16(bytes, at) | std::uint32_t{LittleEndian16(bytes, at + 2)} << 16;
}

struct IcoEntry {
  int size = 0;  // the directory's 0 is 256
  int bitCount = 0;
  bool png = false;
  bool operator==(const IcoEntry&) const = default;
};

void PrintTo(const IcoEntry& entry, std::ostream* out) {
  *out << entry.size << " px " << entry.bitCount << " bits" << (entry.png ? " PNG" : "");
}

// The directory of an .ico file, in its order; empty if it is not one.
std::vector<IcoEntry> IcoDirectory(const QByteArray& ico) {
  std::vector<IcoEntry> entries;
  if (ico.size() < 6 || LittleEndian16(ico, 0) != 0 || LittleEndian16(ico, 2) != 1) return entries;
  const int count = LittleEndian16(ico, 4);
  for (int i = 0; i < count && 6 + 16 * (i + 1) <= ico.size(); ++i) {
    const qsizetype at = 6 + 16 * i;
    const int width = static_cast<std::uint8_t>(ico[at]);
    const int height = static_cast<std::uint8_t>(ico[at + 1]);
    const auto offset = static_cast<qsizetype>(LittleEndian32(ico, at + 12));
    if (width != height || offset > ico.size()) return {};
    entries.push_back({width == 0 ? 256 : width, LittleEndian16(ico, at + 6),
                       ico.mid(offset, 8) == "\x89PNG\r\n\x1a\n"});
  }
  return entries;
}

// The executable's icon on Windows: the window icon's sizes that Windows shows, the 256 as PNG,
// and the 16-colour file icon, each pixel for pixel the embedded one.
TEST(IconTest, WindowsIconHoldsTheWindowIconsAndTheFileIcon) {
  QFile file(QStringLiteral(VELKOTVAR_WINDOWS_ICON));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::vector<IcoEntry> entries = IcoDirectory(file.readAll());
  std::vector<IcoEntry> sorted = entries;
  std::sort(sorted.begin(), sorted.end(), [](const IcoEntry& a, const IcoEntry& b) {
    return a.size != b.size ? a.size < b.size : a.bitCount < b.bitCount;
  });
  const std::vector<IcoEntry> expected{
      {16, 32, false}, {24, 32, false}, {32, 4, false},
      {32, 32, false}, {48, 32, false}, {256, 32, true},
  };
  EXPECT_EQ(sorted, expected);

  QImageReader reader(QStringLiteral(VELKOTVAR_WINDOWS_ICON), "ICO");
  ASSERT_EQ(reader.imageCount(), static_cast<int>(entries.size()));
  for (int i = 0; i < reader.imageCount(); ++i) {
    const IcoEntry& entry = entries[static_cast<std::size_t>(i)];
    SCOPED_TRACE(testing::Message() << entry.size << " px, " << entry.bitCount << " bits");
    ASSERT_TRUE(reader.jumpToImage(i));
    const QImage image = reader.read();
    const QString embedded = entry.bitCount == 4
                                 ? QStringLiteral(":/velkotvar-16.png")
                                 : QStringLiteral(":/") + WindowIconName(entry.size);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
              QImage(embedded).convertToFormat(QImage::Format_RGB32));
  }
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
