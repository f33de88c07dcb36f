#pragma once

#include <cstdint>
#include <vector>

namespace velkotvar::platform {

// Compressed JPEG data that is decoded only when its pixels are first wanted, then kept.
// Every libjpeg error, and every warning that means damaged data, is thrown as JpegError.
class JpegPicture {
 public:
  // Reads the header only. Throws JpegError if the data has no valid header.
  explicit JpegPicture(std::vector<std::uint8_t> data);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Components() const { return components_; }  // as stored: 1 grey, 3 colour, 4 CMYK
  bool IsDecoded() const { return decoded_; }

  // RGB, 3 bytes a pixel, rows top-down without padding. Decodes on the first call only;
  // a failed decode throws JpegError and leaves the picture undecoded.
  const std::vector<std::uint8_t>& Pixels();

 private:
  std::vector<std::uint8_t> data_;
  int width_ = 0;
  int height_ = 0;
  int components_ = 0;
  bool decoded_ = false;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace velkotvar::platform
