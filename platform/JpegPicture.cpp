#include "platform/JpegPicture.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>  // before jpeglib.h, which uses size_t and FILE without including them
#include <cstdio>
#include <limits>
#include <utility>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/Errors.h"

namespace velkotvar::platform {
namespace {

// libjpeg's own working memory (a progressive picture keeps all its coefficients). A damaged
// header can claim 65500 x 65500 pixels; past this budget libjpeg fails instead of exhausting
// the machine.
constexpr long kLibjpegMemoryLimit = 256L * 1024 * 1024;

struct ErrorManager {
  jpeg_error_mgr base;  // first member: libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg must not be unwound through, and its default handler ends the process: jump back to
// Decompressor::Run, which throws from C++ ground.
[[noreturn]] void ErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// Every other warning means damaged data (a truncated stream is padded with grey, a bad code
// garbles the rest): better an error than a picture that is partly wrong.
bool IsHarmless(int warning) { return warning == JWRN_ADOBE_XFORM || warning == JWRN_JFIF_MAJOR; }

void EmitMessage(j_common_ptr info, int level) {
  if (level < 0 && !IsHarmless(info->err->msg_code)) ErrorExit(info);
}

void OutputMessage(j_common_ptr) {}

class Decompressor {
 public:
  Decompressor() {
    info_.err = jpeg_std_error(&error_.base);
    error_.base.error_exit = ErrorExit;
    error_.base.emit_message = EmitMessage;
    error_.base.output_message = OutputMessage;
  }
  // Safe on a struct that jpeg_create_decompress never reached or left half made.
  ~Decompressor() { jpeg_destroy_decompress(&info_); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  // An error jumps over the frames of `work`: while it calls libjpeg it must own no object
  // with a destructor.
  template <typename Work>
  void Run(Work&& work) {
    if (setjmp(error_.jump) != 0) throw JpegError(error_.message);
    work(info_);
  }

 private:
  jpeg_decompress_struct info_{};
  ErrorManager error_{};
};

void Open(jpeg_decompress_struct& info, const std::vector<std::uint8_t>& data) {
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kLibjpegMemoryLimit;
  // libjpeg counts the data in unsigned long, 32 bits on Windows: there it sees at most the first
  // 4 GiB, and a picture that needs more ends early, which is an error like any truncation.
  const auto size = std::min<std::size_t>(data.size(), std::numeric_limits<unsigned long>::max());
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
}

}  // namespace

JpegPicture::JpegPicture(std::vector<std::uint8_t> data) : data_(std::move(data)) {
  Decompressor decompressor;
  decompressor.Run([this](jpeg_decompress_struct& info) {
    Open(info, data_);
    width_ = static_cast<int>(info.image_width);
    height_ = static_cast<int>(info.image_height);
    components_ = info.num_components;
  });
}

const std::vector<std::uint8_t>& JpegPicture::Pixels() {
  if (decoded_) return pixels_;
  std::vector<std::uint8_t> pixels;
  Decompressor decompressor;
  decompressor.Run([this, &pixels](jpeg_decompress_struct& info) {
    Open(info, data_);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const std::size_t rowSize = std::size_t{info.output_width} * 3;
    while (info.output_scanline < info.output_height) {
      // Grown row by row: a damaged header's size costs nothing once the data runs out.
      pixels.resize(pixels.size() + rowSize);
      JSAMPROW row = pixels.data() + pixels.size() - rowSize;
      jpeg_read_scanlines(&info, &row, 1);
    }
    // Reads on to the end marker, so damage after the last row is reported as well.
    jpeg_finish_decompress(&info);
  });
  pixels_ = std::move(pixels);
  decoded_ = true;
  return pixels_;
}

}  // namespace velkotvar::platform
