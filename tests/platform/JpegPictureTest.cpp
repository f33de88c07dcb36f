/*
 * Checks that a picture knows its size once constructed, while its pixels are decoded at the first
 * request and then kept. A round trip encodes generated colour blocks with libjpeg and compares
 * the decoded RGB with the formula that drew them. The damage cases alter a copy of the sample
 * picture or make up bytes, then expect a JpegError at a given stage: construction or pixel
 * request. A failed pixel request is repeated, and must fail again.
 */
#include "platform/JpegPicture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>  // before jpeglib.h, which uses size_t and FILE without including them
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/Errors.h"

namespace velkotvar::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes& AboutPicture() {
  // The file is read at the first call and shared by later ones. If the lambda throws, the static
  // stays uninitialised and the next call tries again.
  static const Bytes bytes = [] {
    std::ifstream file(VELKOTVAR_ABOUT_JPEG, std::ios::binary);
    Bytes read{std::istreambuf_iterator<char>(file), {}};
    // A file that cannot be opened also yields no bytes, so this one check covers both cases. The
    // macro must be a string literal, since it is joined to the message.
    if (read.empty()) throw std::runtime_error("cannot read " VELKOTVAR_ABOUT_JPEG);
    return read;
  }();
  return bytes;
}

TEST(JpegPictureTest, AboutPictureDecodesOnFirstRequestOnly) {
  JpegPicture picture(AboutPicture());
  EXPECT_EQ(picture.Width(), 217);
  EXPECT_EQ(picture.Height(), 217);
  EXPECT_EQ(picture.Components(), 3);
  EXPECT_FALSE(picture.IsDecoded());

  const std::vector<std::uint8_t>& first = picture.Pixels();
  EXPECT_TRUE(picture.IsDecoded());
  ASSERT_EQ(first.size(), std::size_t{217} * 217 * 3);
  const std::uint8_t* firstData = first.data();
  // The address check below shows that the buffer was not replaced; this copy shows that its
  // contents were not rewritten in place either.
  const Bytes copy = first;

  const std::vector<std::uint8_t>& second = picture.Pixels();
  EXPECT_EQ(second.data(), firstData) << "decoded again";
  EXPECT_EQ(second, copy);
}

// ---- Decoding what we encoded ----------------------------------------------------------------

struct Encoded {
  int width;
  int height;
  int components;
  bool progressive = false;
};

std::string Name(const Encoded& e) {
  return std::to_string(e.width) + "x" + std::to_string(e.height) + "x" +
         std::to_string(e.components) + (e.progressive ? "Progressive" : "");
}

void PrintTo(const Encoded& e, std::ostream* os) { *os << Name(e); }

// Solid 8 x 8 blocks, full-resolution colour, quality 100: JPEG keeps every pixel within a few
// levels, so rows, columns and channels can be checked one by one.
std::array<std::uint8_t, 3> BlockColour(int x, int y, int components) {
  const int bx = x / 8;
  const int by = y / 8;
  if (components == 1) {
    // Grey fills all three channels, because the decoder is expected to return RGB for
    // one-component pictures too.
    const auto grey = static_cast<std::uint8_t>((bx * 90 + by * 50 + 10) % 256);
    return {grey, grey, grey};
  }
  // Neighbouring blocks differ clearly, so a shifted row or swapped channel shows. For x 24 to 31
  // and y 8 to 15, bx is 3 and by is 1: red is 260 % 256 = 4, green 370 % 256 = 114, blue 600 %
  // 256 = 88.
  return {static_cast<std::uint8_t>((bx * 70 + by * 30 + 20) % 256),
          static_cast<std::uint8_t>((bx * 20 + by * 110 + 200) % 256),
          static_cast<std::uint8_t>((bx * 150 + by * 60 + 90) % 256)};
}

Bytes Encode(const Encoded& e) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  // The error handler must be in place before jpeg_create_compress, which may already report
  // through it. The standard one ends the process on a fatal error, so a failed encoding does not
  // return here.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(e.width);
  info.image_height = static_cast<JDIMENSION>(e.height);
  info.input_components = e.components;
  info.in_color_space = e.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that is set first. They also overwrite
  // quality and sampling, so those adjustments have to follow.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  // For colour, libjpeg's default stores chroma at half resolution, which would smear colours
  // across block edges. Factors of 1 give each component full resolution.
  for (int i = 0; i < info.num_components; ++i) {
    info.comp_info[i].h_samp_factor = 1;
    info.comp_info[i].v_samp_factor = 1;
  }
  if (e.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(e.width * e.components));
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < e.width; ++x) {
      const auto colour = BlockColour(x, y, e.components);
      for (int c = 0; c < e.components; ++c) row[x * e.components + c] = colour[c];
    }
    JSAMPROW rowPointer = row.data();
    jpeg_write_scanlines(&info, &rowPointer, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // libjpeg updates the buffer pointer and size when compression finishes, so they are read only
  // after that. The memory came from malloc and destroying the compressor does not release it,
  // hence the free below.
  Bytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

class JpegRoundTripTest : public testing::TestWithParam<Encoded> {};

TEST_P(JpegRoundTripTest, DecodesEveryPixelAsRgb) {
  const Encoded& e = GetParam();
  JpegPicture picture(Encode(e));
  EXPECT_EQ(picture.Width(), e.width);
  EXPECT_EQ(picture.Height(), e.height);
  // This is the file's own component count, 1 for grey, whereas the pixel buffer has three bytes
  // per pixel regardless.
  EXPECT_EQ(picture.Components(), e.components);

  const auto& pixels = picture.Pixels();
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(e.width * e.height * 3));
  int wrong = 0;
  for (int y = 0; y < e.height; ++y) {
    for (int x = 0; x < e.width; ++x) {
      const auto expected = BlockColour(x, y, e.components);
      for (int c = 0; c < 3; ++c) {
        // Rows follow one another without padding. In a picture 37 wide, pixel (1, 2) starts at (2
        // * 37 + 1) * 3 = 225.
        const int got = pixels[static_cast<std::size_t>((y * e.width + x) * 3 + c)];
        // A difference of 3 passes and 4 counts as wrong. The counter advances only for wrong
        // values, and just the first five are reported in detail, so a badly decoded picture does
        // not flood the log.
        if (std::abs(got - expected[c]) > 3 && wrong++ < 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << c << ": " << got
                        << ", expected " << int{expected[c]};
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// 24 x 16 consists of whole 8 x 8 blocks, while 37 x 21 and 19 x 26 end in partial blocks on the
// right and at the bottom.
INSTANTIATE_TEST_SUITE_P(Pictures, JpegRoundTripTest,
                         testing::Values(Encoded{1, 1, 3}, Encoded{24, 16, 3}, Encoded{37, 21, 3},
                                         Encoded{19, 26, 1}, Encoded{40, 24, 3, true}),
                         [](const testing::TestParamInfo<Encoded>& param) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // names must be unique within the suite.
                           return Name(param.param);
                         });

// ---- Damaged data ----------------------------------------------------------------------------

enum class Stage { kHeader, kDecode, kEither };

struct Damage {
  std::string name;
  std::function<Bytes(const Bytes&)> make;
  // kHeader expects the constructor to throw, kDecode expects it to succeed and Pixels() to throw,
  // and kEither leaves the stage unchecked.
  Stage stage;
  std::string message;  // libjpeg's text, where it matters which; empty: any
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// Offset of the first marker of this kind in the headers, whose segments are walked.
std::size_t FindMarker(const Bytes& bytes, std::uint8_t marker) {
  // Skips the two-byte start marker, which has no length field.
  std::size_t at = 2;
  // Four bytes must remain, as the marker and its length are both read below.
  while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
    if (bytes[at + 1] == marker) return at;
    // The length is big-endian and counts its own two bytes but not the marker. A segment at 2
    // with length 17 therefore leads to 2 + 2 + 17 = 21.
    at += 2 + std::size_t{bytes[at + 2]} * 256 + bytes[at + 3];
  }
  throw std::runtime_error("marker not found");
}

std::size_t ScanStart(const Bytes& bytes) {
  const std::size_t sos = FindMarker(bytes, 0xDA);
  // Steps over the scan header in the same way, to the first byte of compressed data.
  return sos + 2 + std::size_t{bytes[sos + 2]} * 256 + bytes[sos + 3];
}

std::size_t ScanMiddle(const Bytes& bytes) { return (ScanStart(bytes) + bytes.size()) / 2; }

Bytes Cut(const Bytes& bytes, std::size_t length) {
  return Bytes(bytes.begin(), bytes.begin() + length);
}

// The picture is taken by value, so the shared original stays intact. The patch overwrites without
// growing the vector, so it must fit between the offset and the end.
Bytes Patched(Bytes bytes, std::size_t at, const Bytes& patch) {
  std::copy(patch.begin(), patch.end(), bytes.begin() + at);
  return bytes;
}

Bytes Random(std::uint32_t seed, std::size_t length, Bytes start = {}) {
  // The standard fixes this generator's sequence, so a seed gives the same bytes on all platforms.
  // Bytes passed as start count towards the length: two given bytes and a length of 5000 mean 4998
  // random ones.
  std::mt19937 generator(seed);
  while (start.size() < length) start.push_back(static_cast<std::uint8_t>(generator() & 0xFF));
  return start;
}

std::vector<Damage> Damages() {
  return {
      {"Empty", [](const Bytes&) { return Bytes{}; }, Stage::kHeader, "Empty input file"},
      {"StartMarkerOnly", [](const Bytes& b) { return Cut(b, 2); }, Stage::kHeader,
       "Premature end of JPEG file"},
      {"CutInFirstSegment", [](const Bytes& b) { return Cut(b, 11); }, Stage::kHeader, ""},
      {"CutBeforeScanHeader", [](const Bytes& b) { return Cut(b, FindMarker(b, 0xDA)); },
       Stage::kHeader, ""},
      {"CutAtScanStart", [](const Bytes& b) { return Cut(b, ScanStart(b)); }, Stage::kDecode,
       "Premature end of JPEG file"},
      {"CutInScan", [](const Bytes& b) { return Cut(b, ScanMiddle(b)); }, Stage::kDecode,
       "Premature end of JPEG file"},
      {"CutBeforeEndMarker", [](const Bytes& b) { return Cut(b, b.size() - 2); }, Stage::kDecode,
       ""},
      {"CutInEndMarker", [](const Bytes& b) { return Cut(b, b.size() - 1); }, Stage::kDecode, ""},
      {"NotAStartMarker", [](const Bytes& b) { return Patched(b, 0, {0x00}); }, Stage::kHeader,
       "Not a JPEG file: starts with 0x00 0xd8"},
      {"TwelveBitPrecision",
       [](const Bytes& b) { return Patched(b, FindMarker(b, 0xC0) + 4, {12}); }, Stage::kHeader,
       ""},
      {"ZeroHeight",
       [](const Bytes& b) {
         // In a frame segment, the precision byte follows marker and length at offset 4, then come
         // two bytes of height at 5 and two of width at 7.
         return Patched(b, FindMarker(b, 0xC0) + 5, {0, 0});
       },
       Stage::kHeader, ""},
      {"BadHuffmanTableIndex",
       [](const Bytes& b) { return Patched(b, FindMarker(b, 0xC4) + 4, {0x17}); }, Stage::kHeader,
       ""},
      {"ScanComponentUnknown",
       [](const Bytes& b) { return Patched(b, FindMarker(b, 0xDA) + 5, {0x77}); }, Stage::kHeader,
       ""},
      {"EndMarkerInScan",
       [](const Bytes& b) {
         return Patched(b, ScanMiddle(b), {0xFF, 0xD9});
       },
       Stage::kDecode, ""},
      {"RestartMarkerInScan",
       [](const Bytes& b) {
         // Inside compressed data, 0xFF followed by a nonzero byte is a marker, not picture data.
         return Patched(b, ScanMiddle(b), {0xFF, 0xD3});
       },
       Stage::kDecode, ""},
      {"GarbageInScan", [](const Bytes& b) { return Patched(b, ScanMiddle(b), Random(7, 64)); },
       Stage::kDecode, ""},
      {"ScanShortened",
       [](const Bytes& b) {
         Bytes shorter = b;
         const auto middle = shorter.begin() + static_cast<std::ptrdiff_t>(ScanMiddle(b));
         // The end marker stays in place, so the file looks complete although its scan is 100
         // bytes short.
         shorter.erase(middle, middle + 100);
         return shorter;
       },
       Stage::kDecode, ""},
      {"RandomByte", [](const Bytes&) { return Random(1, 1); }, Stage::kHeader, ""},
      {"RandomBytes", [](const Bytes&) { return Random(2, 5000); }, Stage::kHeader, ""},
      {"RandomAfterStartMarker",
       [](const Bytes&) {
         return Random(3, 5000, {0xFF, 0xD8});
       },
       Stage::kEither, ""},
      {"HeadersWithRandomScan",
       [](const Bytes& b) {
         const std::size_t start = ScanStart(b);
         return Random(4, b.size(), Cut(b, start));
       },
       Stage::kDecode, ""},
      // libjpeg keeps a progressive picture's coefficients whole: a false size must not be
      // believed.
      {"ProgressiveClaimingHugeSize",
       [](const Bytes&) {
         const Bytes small = Encode({64, 64, 3, true});
         // 0xC2 marks a progressive frame. Height and width both become 0xFFDC = 65500, libjpeg's
         // largest dimension, so the header still passes. Three components at two bytes per
         // coefficient would then take about 25.7 GB.
         return Patched(small, FindMarker(small, 0xC2) + 5, {0xFF, 0xDC, 0xFF, 0xDC});
       },
       Stage::kDecode, ""},
      {"AllMarkerBytes", [](const Bytes&) { return Bytes(300, 0xFF); }, Stage::kHeader, ""},
  };
}

class JpegDamageTest : public testing::TestWithParam<Damage> {};

TEST_P(JpegDamageTest, ThrowsJpegErrorAndGoesOn) {
  const Damage& damage = GetParam();
  // libjpeg-turbo warns of a bad Huffman code in its careful decoding path and decodes it as zero
  // in its fast one, and which path a stretch takes depends on its word size: with a 32-bit word
  // (WebAssembly) these bytes decode to wrong pixels without a warning, which nothing of ours
  // can tell.
  if (sizeof(std::size_t) == 4 && damage.name == "GarbageInScan")
    GTEST_SKIP() << "libjpeg-turbo with a 32-bit word decodes these bytes silently";
  // This runs outside the try block, so a missing marker or unreadable picture is not mistaken for
  // the expected JpegError.
  const Bytes bytes = damage.make(AboutPicture());
  Stage failedAt = Stage::kHeader;
  std::string message;
  try {
    JpegPicture picture(bytes);
    // Reached only if the constructor returned, so an exception thrown there leaves the stage at
    // kHeader.
    failedAt = Stage::kDecode;
    // The inner try absorbs the first decoding error so that a second request can be made. The
    // message checked at the end is therefore the one from the second request.
    try {
      picture.Pixels();
      FAIL() << "decoded";
    } catch (const JpegError&) {
      EXPECT_FALSE(picture.IsDecoded());
    }
    // The failure is not remembered as a half-decoded picture.
    picture.Pixels();
    FAIL() << "decoded at the second request";
  } catch (const JpegError& e) {
    message = e.what();
  }
  if (damage.stage != Stage::kEither) {
    EXPECT_EQ(failedAt, damage.stage);
  }
  if (damage.message.empty()) {
    EXPECT_FALSE(message.empty());
  } else {
    EXPECT_EQ(message, damage.message);
  }
}

// Building the list stores only functions. The sample picture is read when a case runs, not while
// tests are being registered.
INSTANTIATE_TEST_SUITE_P(Inputs, JpegDamageTest, testing::ValuesIn(Damages()),
                         [](const testing::TestParamInfo<Damage>& param) {
                           return param.param.name;
                         });

}  // namespace
}  // namespace velkotvar::platform
