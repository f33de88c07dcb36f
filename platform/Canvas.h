#pragma once

#include <cstdint>
#include <vector>

#include "platform/DrawnTiles.h"
#include "platform/PenReach.h"
#include "platform/PixelTypes.h"

namespace velkotvar::platform {

struct Raster;

// A raster bitmap with a pen and a brush.
// A pen of width w >= 2 paints the pixels whose centres lie within w / 2 of the segment (round
// ends), half-open: a centre at exactly w / 2 counts only when it lies above the segment's point
// nearest to it, or level with that point and to its left. So a horizontal or vertical stretch is
// exactly w pixels across, and the pixels do not depend on the direction the line is drawn in.
//
// The canvas remembers which tiles of kTile consecutive pixels anything but a white fill has
// written to (DrawnTiles), so that ClearDrawn leaves the same pixels as filling the whole bitmap
// white, at the cost of what was drawn rather than of the bitmap.
class Canvas {
 public:
  Canvas(int width, int height);  // all white; pen black 1 px; brush solid white

  int Width() const { return width_; }
  int Height() const { return height_; }

  void SetPenColor(Color color) {
    penColor_ = color & 0xFFFFFFu;
    endDiskPainted_ = false;
  }
  Color PenColor() const { return penColor_; }
  void SetPenWidth(int width) {
    penWidth_ = width < 1 ? 1 : width;
    endDiskPainted_ = false;
  }
  int PenWidth() const { return penWidth_; }
  int PenReach() const { return ReachOf(penWidth_); }
  void SetBrushColor(Color color) { brushColor_ = color & 0xFFFFFFu; }
  Color BrushColor() const { return brushColor_; }

  void FillRect(const Rect& rect);  // with the brush, clipped to the bitmap
  void MoveTo(std::int32_t x, std::int32_t y);
  void LineTo(std::int32_t x, std::int32_t y);  // with the pen; the current point moves to (x, y)
  Color Pixel(std::int32_t x, std::int32_t y) const;           // outside the bitmap: 0xFFFFFFFF
  void SetPixel(std::int32_t x, std::int32_t y, Color color);  // outside the bitmap: ignored
  // Row-major, 0xFFRRGGBB: a window buffer with an alpha channel (Wayland's) shows it opaque.
  const std::uint32_t* Bits() const { return pixels_.data(); }

  static constexpr int kTile = DrawnTiles::kTile;  // pixels, row-major, a tile may span two rows
  // Fills white every tile written since the last ClearDrawn; ChangedRects still knows them.
  void ClearDrawn() {
    tiles_.Clear(pixels_.data());
    endDiskPainted_ = false;
  }
  // Where the last ClearDrawn and the drawing since may have changed pixels: rectangles whose
  // union holds every tile written before that ClearDrawn and every tile written since. In bands
  // of `rows` rows from the top (the last one may be shorter), each band's rectangles from left
  // to right and apart, each made of whole columns kTile pixels wide (the last one cut at the
  // bitmap's right edge).
  std::vector<Rect> ChangedRects(int rows) const { return tiles_.ChangedRects(rows); }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
  DrawnTiles tiles_;
  Color penColor_ = 0x000000;
  int penWidth_ = 1;
  Color brushColor_ = 0xFFFFFF;
  std::int32_t penX_ = 0;
  std::int32_t penY_ = 0;
  // The last wide line's end disk, which a line from the current point to itself would paint,
  // is still on the bitmap in the pen's colour: dense outlines repeat vertices a lot.
  bool endDiskPainted_ = false;

  Raster Surface();
};

}  // namespace velkotvar::platform
