#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/WideIntegers.h"

namespace velkotvar::platform {
namespace {

constexpr int kW = 40, kH = 30;  // not square, so swapped axes show
constexpr Color kWhite = 0xFFFFFF, kInk = 0x123456;
constexpr std::uint32_t kOpaque = 0xFF000000;  // the top byte of every pixel in Bits()
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Point {
  std::int32_t x, y;
};

std::string Show(const std::vector<Point>& points) {
  std::ostringstream s;
  for (const Point& p : points) s << '(' << p.x << ',' << p.y << ')';
  return s.str();
}

// Pixels as Bits() holds them, opaque.
struct Image {
  int width, height;
  std::vector<std::uint32_t> pixels;

  Image(int w, int h)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, kOpaque | kWhite) {}
  explicit Image(const Canvas& c)
      : width(c.Width()), height(c.Height()), pixels(c.Bits(), c.Bits() + c.Width() * c.Height()) {}

  void Paint(std::int64_t x, std::int64_t y, Color color = kInk) {
    if (x >= 0 && y >= 0 && x < width && y < height)
      pixels[static_cast<std::size_t>(y * width + x)] = kOpaque | color;
  }
  Image Crop(int left, int top, int w, int h) const {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.pixels[y * w + x] = pixels[(top + y) * width + left + x];
    return out;
  }
};

// The pixels where two images differ, empty when they agree.
std::string Diff(const Image& got, const Image& want) {
  std::ostringstream s;
  int shown = 0;
  for (int y = 0; y < want.height; ++y) {
    for (int x = 0; x < want.width; ++x) {
      const std::uint32_t g = got.pixels[y * want.width + x], w = want.pixels[y * want.width + x];
      if (g != w && shown++ < 8) s << " (" << x << ',' << y << ")=" << std::hex << g << std::dec;
    }
  }
  return s.str();
}

// 1-pixel pen, straight from the definition: at each major coordinate from the start up to the
// end (left out), the minor coordinate nearest to the true line; exactly half way, the smaller
// one. Only major coordinates inside the image can paint, so only those are visited.
void ReferenceThin(Image& image, Point a, Point b) {
  const std::int64_t dx = std::int64_t{b.x} - a.x, dy = std::int64_t{b.y} - a.y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t m0 = xMajor ? a.x : a.y, m1 = xMajor ? b.x : b.y;
  const std::int64_t n0 = xMajor ? a.y : a.x, n1 = xMajor ? b.y : b.x;
  const std::int64_t size = xMajor ? image.width : image.height;
  for (std::int64_t m = std::max<std::int64_t>(std::min(m0, m1), 0);
       m <= std::min<std::int64_t>(std::max(m0, m1), size - 1); ++m) {
    if (m == m1) continue;
    // The true minor coordinate is num / den.
    Int128 num = Int128{n0} * (m1 - m0) + Int128{m - m0} * (n1 - n0), den = m1 - m0;
    if (den < 0) num = -num, den = -den;
    Int128 below = num / den;
    if (below * den > num) --below;
    const auto n = static_cast<std::int64_t>(2 * (num - below * den) > den ? below + 1 : below);
    xMajor ? image.Paint(m, n) : image.Paint(n, m);
  }
}

// Does pixel p take the wide pen from a to b? Its centre lies closer than width / 2 to the
// segment, or at exactly width / 2 and above the segment's nearest point q, or level with q and
// to its left.
bool WithinPen(Point p, Point a, Point b, int width) {
  const Int128 vx = std::int64_t{p.x} - a.x, vy = std::int64_t{p.y} - a.y;
  const Int128 dx = std::int64_t{b.x} - a.x, dy = std::int64_t{b.y} - a.y;
  const Int128 w2 = width * width, along = vx * dx + vy * dy, length2 = dx * dx + dy * dy;
  // (ox, oy) is p - q scaled by a positive factor.
  const auto upperLeft = [](Int128 ox, Int128 oy) { return oy < 0 || (oy == 0 && ox < 0); };
  const auto nearEnd = [&](Int128 ox, Int128 oy) {
    const Int128 d2 = 4 * (ox * ox + oy * oy);
    return d2 < w2 || (d2 == w2 && upperLeft(ox, oy));
  };
  if (along <= 0) return nearEnd(vx, vy);
  if (along >= length2) return nearEnd(vx - dx, vy - dy);
  // distance^2 = cross^2 / length2. With width <= 16 and length2 < 2^66 a pixel with
  // |cross| > 2^40 is off the pen, and below that nothing overflows.
  const Int128 cross = vx * dy - vy * dx, limit = Int128{1} << 40;
  if (cross > limit || cross < -limit) return false;
  const Int128 c2 = 4 * cross * cross, edge = w2 * length2;
  if (c2 != edge) return c2 < edge;
  // q = a + d * along / length2; below 2^101 for 32-bit end points.
  return upperLeft(vx * length2 - along * dx, vy * length2 - along * dy);
}

void ReferenceWide(Image& image, Point a, Point b, int width, Color color = kInk) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (WithinPen({x, y}, a, b, width)) image.Paint(x, y, color);
}

Image Reference(int w, int h, int penWidth, const std::vector<Point>& points) {
  Image image(w, h);
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (penWidth == 1) {
      ReferenceThin(image, points[i - 1], points[i]);
    } else {
      ReferenceWide(image, points[i - 1], points[i], penWidth);
    }
  }
  return image;
}

void Stroke(Canvas& canvas, const std::vector<Point>& points) {
  canvas.MoveTo(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) canvas.LineTo(points[i].x, points[i].y);
}

Canvas Draw(int w, int h, int penWidth, const std::vector<Point>& points) {
  Canvas canvas(w, h);
  canvas.SetPenColor(kInk);
  canvas.SetPenWidth(penWidth);
  Stroke(canvas, points);
  return canvas;
}

TEST(CanvasTest, StartsWhiteWithBlackThinPenAndWhiteBrush) {
  const Canvas canvas(3, 2);
  EXPECT_EQ(std::vector<std::uint32_t>(canvas.Bits(), canvas.Bits() + 6),
            std::vector<std::uint32_t>(6, kOpaque | kWhite));
  EXPECT_EQ(canvas.PenColor(), 0x000000u);
  EXPECT_EQ(canvas.PenWidth(), 1);
  EXPECT_EQ(canvas.BrushColor(), kWhite);
}

struct HandCase {
  Point from, to;
  std::vector<Point> painted;
};

// Worked by hand from the rule: start painted, end left out, halves to the smaller coordinate.
TEST(CanvasTest, ThinLinesPaintTheNearestPixelsWithHalvesGoingUpOrLeft) {
  const HandCase cases[] = {
      {{1, 1}, {5, 3}, {{1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {{5, 3}, {1, 1}, {{5, 3}, {4, 2}, {3, 2}, {2, 1}}},
      {{1, 5}, {5, 3}, {{1, 5}, {2, 4}, {3, 4}, {4, 3}}},
      {{1, 1}, {3, 5}, {{1, 1}, {1, 2}, {2, 3}, {2, 4}}},
      {{3, 5}, {1, 1}, {{3, 5}, {2, 4}, {2, 3}, {1, 2}}},
      {{4, 4}, {1, 1}, {{4, 4}, {3, 3}, {2, 2}}},
      {{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}}},
      {{2, 2}, {2, 2}, {}},
  };
  for (const HandCase& c : cases) {
    SCOPED_TRACE(Show({c.from, c.to}));
    Image want(8, 8);
    for (const Point& p : c.painted) want.Paint(p.x, p.y);
    EXPECT_EQ(Diff(Image(Draw(8, 8, 1, {c.from, c.to})), want), "");
  }
}

// Every slope up to 8 pixels in each direction: all octants, the diagonals, the ties and the
// zero-length line, from a point inside and from points on the edges.
TEST(CanvasTest, ThinLinesOfEverySlopeMatchTheReferenceBothWays) {
  for (const Point a : {Point{20, 15}, Point{0, 0}, Point{kW - 1, 3}}) {
    for (int dy = -8; dy <= 8; ++dy) {
      for (int dx = -8; dx <= 8; ++dx) {
        const Point b{a.x + dx, a.y + dy};
        SCOPED_TRACE(Show({a, b}));
        const Image forward(Draw(kW, kH, 1, {a, b}));
        EXPECT_EQ(Diff(forward, Reference(kW, kH, 1, {a, b})), "");
        // The other direction lights the same pixels but for the end points.
        Image backward(Draw(kW, kH, 1, {b, a}));
        if (dx != 0 || dy != 0) {
          Image expected = forward;
          expected.Paint(b.x, b.y);
          backward.Paint(a.x, a.y);
          EXPECT_EQ(Diff(backward, expected), "");
        }
      }
    }
  }
}

// Worked by hand: the disk rule 4 (dx^2 + dy^2) < width^2 at a point and at the ends, and on the
// boundary, where it is ==, the upper and left side only. Both directions alike.
TEST(CanvasTest, WidePensHaveRoundEndsAndTheirBoundaryOnTheUpperLeftSide) {
  struct Probe {
    int width;
    Point from, to, pixel;
    bool painted;
  };
  const Probe probes[] = {
      {2, {5, 5}, {5, 5}, {4, 5}, true},
      {2, {5, 5}, {5, 5}, {4, 4}, false},
      {2, {5, 5}, {5, 5}, {5, 4}, true},
      {2, {5, 5}, {5, 5}, {6, 5}, false},
      {2, {5, 5}, {5, 5}, {5, 6}, false},
      {3, {5, 5}, {5, 5}, {6, 6}, true},
      {3, {5, 5}, {5, 5}, {7, 5}, false},
      {4, {5, 5}, {5, 5}, {3, 5}, true},
      {4, {5, 5}, {5, 5}, {7, 5}, false},
      {4, {5, 5}, {5, 5}, {5, 3}, true},
      {4, {5, 5}, {5, 5}, {5, 7}, false},
      {4, {5, 5}, {5, 5}, {6, 6}, true},
      {5, {5, 5}, {5, 5}, {7, 6}, true},
      {5, {5, 5}, {5, 5}, {7, 7}, false},
      {6, {5, 5}, {5, 5}, {7, 7}, true},
      {6, {5, 5}, {5, 5}, {8, 6}, false},
      {6, {10, 10}, {20, 10}, {7, 10}, true},
      {6, {10, 10}, {20, 10}, {7, 9}, false},
      {6, {10, 10}, {20, 10}, {8, 12}, true},
      {6, {10, 10}, {20, 10}, {22, 10}, true},
      {6, {10, 10}, {20, 10}, {23, 10}, false},
      {6, {10, 10}, {20, 10}, {22, 11}, true},
      {6, {10, 10}, {20, 10}, {15, 7}, true},
      {6, {10, 10}, {20, 10}, {15, 6}, false},
      {6, {10, 10}, {20, 10}, {15, 12}, true},
      {6, {10, 10}, {20, 10}, {15, 13}, false},
      {2, {10, 5}, {10, 15}, {9, 10}, true},
      {2, {10, 5}, {10, 15}, {11, 10}, false},
      {2, {10, 5}, {10, 15}, {10, 4}, true},
      {2, {10, 5}, {10, 15}, {10, 16}, false},
      // A 3-4-5 slope: 2 |cross| = width * 5 on both sides of the band.
      {2, {10, 10}, {13, 14}, {12, 11}, true},
      {2, {10, 10}, {13, 14}, {11, 13}, false},
  };
  for (const Probe& p : probes) {
    for (const bool backwards : {false, true}) {
      const std::vector<Point> line =
          backwards ? std::vector{p.to, p.from} : std::vector{p.from, p.to};
      SCOPED_TRACE(testing::Message()
                   << "width " << p.width << ' ' << Show(line) << " at " << Show({p.pixel}));
      const Canvas canvas = Draw(kW, kH, p.width, line);
      EXPECT_EQ(canvas.Pixel(p.pixel.x, p.pixel.y), p.painted ? kInk : kWhite);
    }
  }
}

// Every pen is as many pixels across as it is wide, along a horizontal or a vertical stretch,
// whichever way it is drawn, and the drawing is the reference's.
TEST(CanvasTest, PensAreTheirWidthAcrossStraightStretchesBothWays) {
  for (int width = 1; width <= 6; ++width) {
    for (const bool vertical : {false, true}) {
      for (const bool backwards : {false, true}) {
        Point a{5, 15}, b{30, 15};
        if (vertical) a = {20, 3}, b = {20, 26};
        if (backwards) std::swap(a, b);
        SCOPED_TRACE(testing::Message() << "width " << width << ' ' << Show({a, b}));
        const Canvas canvas = Draw(kW, kH, width, {a, b});
        int across = 0;
        for (int k = 0; k < (vertical ? kW : kH); ++k) {
          across += (vertical ? canvas.Pixel(k, 15) : canvas.Pixel(20, k)) == kInk;
        }
        EXPECT_EQ(across, width);
        EXPECT_EQ(Diff(Image(canvas), Reference(kW, kH, width, {a, b})), "");
      }
    }
  }
}

// A wide pen paints the same pixels from b to a as from a to b, on random lines across the
// bitmap and beyond it.
TEST(CanvasTest, WideLinesDoNotDependOnTheirDirection) {
  std::mt19937 random(31);
  std::uniform_int_distribution<int> coordinate(-60, 100), width(2, 6);
  for (int trial = 0; trial < 2000; ++trial) {
    const Point a{coordinate(random), coordinate(random)},
        b{coordinate(random), coordinate(random)};
    const int penWidth = width(random);
    SCOPED_TRACE(testing::Message() << "width " << penWidth << ' ' << Show({a, b}));
    const Image forward(Draw(kW, kH, penWidth, {a, b}));
    ASSERT_EQ(Diff(Image(Draw(kW, kH, penWidth, {b, a})), forward), "");
    ASSERT_EQ(Diff(forward, Reference(kW, kH, penWidth, {a, b})), "");
  }
}

// Short segments of every direction, inside and across the edges, for every wide pen.
TEST(CanvasTest, ShortWideLinesMatchTheReference) {
  for (int width = 2; width <= 6; ++width) {
    for (const Point a : {Point{20, 15}, Point{1, kH - 2}, Point{kW, -1}}) {
      for (int dy = -5; dy <= 5; ++dy) {
        for (int dx = -5; dx <= 5; ++dx) {
          const std::vector<Point> line{a, {a.x + dx, a.y + dy}};
          SCOPED_TRACE(testing::Message() << "width " << width << ' ' << Show(line));
          EXPECT_EQ(Diff(Image(Draw(kW, kH, width, line)), Reference(kW, kH, width, line)), "");
        }
      }
    }
  }
}

// A wide line from a point to itself paints the pen's disk there, whatever came between it and
// the line that ended there.
TEST(CanvasTest, WideLineToTheSamePointPaintsTheDiskAfterAnyChange) {
  constexpr Color kOther = 0xABCDEF;
  struct Case {
    const char* name;
    int firstWidth;
    void (*change)(Canvas&);
    bool clears;
    Point at;
    Color color;
  };
  const Case cases[] = {
      {"pen colour", 6, [](Canvas& c) { c.SetPenColor(kOther); }, false, {20, 10}, kOther},
      {"pen width", 2, [](Canvas& c) { c.SetPenWidth(6); }, false, {20, 10}, kInk},
      {"fill",
       6,
       [](Canvas& c) {
         c.FillRect({0, 0, kW, kH});
       },
       true,
       {20, 10},
       kInk},
      {"move", 6, [](Canvas& c) { c.MoveTo(30, 20); }, false, {30, 20}, kInk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas = Draw(kW, kH, c.firstWidth, {{10, 10}, {20, 10}});
    c.change(canvas);
    canvas.LineTo(c.at.x, c.at.y);
    Image want(kW, kH);
    if (!c.clears) ReferenceWide(want, {10, 10}, {20, 10}, c.firstWidth);
    ReferenceWide(want, c.at, c.at, 6, c.color);
    EXPECT_EQ(Diff(Image(canvas), want), "");
  }
}

// Random polylines around a small bitmap: what lands inside is the reference, and the same
// polyline on a bitmap large enough to hold it whole, cropped.
TEST(CanvasTest, ClippedPolylinesMatchTheUnclippedDrawing) {
  constexpr int kMargin = 150;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> coordinate(-kMargin, kMargin + kW), width(1, 6), count(2, 6);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<Point> points(count(random)), shifted;
    for (Point& p : points) {
      p = {coordinate(random), coordinate(random) * kH / kW};
      shifted.push_back({p.x + kMargin, p.y + kMargin});
    }
    const int penWidth = width(random);
    SCOPED_TRACE(testing::Message() << "width " << penWidth << ' ' << Show(points));
    const Image small(Draw(kW, kH, penWidth, points));
    const Image large(Draw(kW + 2 * kMargin, kH + 2 * kMargin, penWidth, shifted));
    EXPECT_EQ(Diff(small, large.Crop(kMargin, kMargin, kW, kH)), "");
    EXPECT_EQ(Diff(small, Reference(kW, kH, penWidth, points)), "");
  }
}

// End points anywhere in the 32-bit range, on lines that pass through the bitmap. Each line is
// stroked again and again, which changes no pixel but would keep a canvas that stepped along the
// 2^32 pixels of its length outside the bitmap busy for days: its ctest timeout then fails it.
TEST(CanvasTest, LinesWithFarEndPointsMatchTheReferenceAtOnce) {
  std::vector<std::vector<Point>> lines = {
      {{kMin, kMin}, {kMax, kMax}},
      {{kMax, kMax}, {kMin, kMin}},
      {{kMax, kMin + 20}, {kMin + 20, kMax}},
      {{kMin, 5}, {kMax, 7}},
      {{kMax, 29}, {kMin, 0}},
      {{3, kMin}, {4, kMax}},
      {{39, kMax}, {0, kMin}},
      {{kMin, kMin + 1}, {kMax, kMax - 1}},
      {{-2000000000, 15}, {20, 15}, {20, 2000000000}, {-2000000000, 15}},
  };
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
  std::uniform_int_distribution<int> x(3, kW - 4), y(3, kH - 4), shrink(1, 9);
  while (lines.size() < 60) {
    // From a far point to within a pixel of an inner point of the bitmap and on, as far again
    // or less.
    const Point a{any(random), any(random)}, through{x(random), y(random)};
    const int s = shrink(random);
    const std::int64_t bx = through.x - (a.x - std::int64_t{through.x}) / s;
    const std::int64_t by = through.y - (a.y - std::int64_t{through.y}) / s;
    if (bx >= kMin && bx <= kMax && by >= kMin && by <= kMax) {
      lines.push_back({a, {static_cast<std::int32_t>(bx), static_cast<std::int32_t>(by)}});
    }
  }
  constexpr int kStrokes = 1000;
  for (int width = 1; width <= 6; ++width) {
    for (const auto& line : lines) {
      SCOPED_TRACE(testing::Message() << "width " << width << ' ' << Show(line));
      Canvas canvas = Draw(kW, kH, width, line);
      const Image got(canvas);
      EXPECT_NE(std::count(got.pixels.begin(), got.pixels.end(), kOpaque | kInk), 0);
      EXPECT_EQ(Diff(got, Reference(kW, kH, width, line)), "");
      for (int k = 1; k < kStrokes; ++k) Stroke(canvas, line);
      EXPECT_EQ(Diff(Image(canvas), got), "");
    }
  }
}

// Far lines that pass just outside the bitmap, round its corners and along its edges, where a
// wide pen may still reach a row or a column of it, or just miss it.
TEST(CanvasTest, FarLinesGrazingTheBitmapMatchTheReference) {
  std::mt19937 random(11);
  std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
  std::uniform_int_distribution<int> outside(1, 5), side(0, 3), along(-5, 40), shrink(1, 9);
  std::vector<std::vector<Point>> lines;
  while (lines.size() < 200) {
    const int off = outside(random), t = along(random);
    const Point through =
        std::array{Point{-off, t * kH / 40}, Point{kW - 1 + off, t * kH / 40},
                   Point{t * kW / 40, -off}, Point{t * kW / 40, kH - 1 + off}}[side(random)];
    const Point a{any(random), any(random)};
    const int s = shrink(random);
    const std::int64_t bx = through.x - (a.x - std::int64_t{through.x}) / s;
    const std::int64_t by = through.y - (a.y - std::int64_t{through.y}) / s;
    if (bx >= kMin && bx <= kMax && by >= kMin && by <= kMax) {
      lines.push_back({a, {static_cast<std::int32_t>(bx), static_cast<std::int32_t>(by)}});
    }
  }
  for (int width = 1; width <= 6; ++width) {
    for (const auto& line : lines) {
      SCOPED_TRACE(testing::Message() << "width " << width << ' ' << Show(line));
      EXPECT_EQ(Diff(Image(Draw(kW, kH, width, line)), Reference(kW, kH, width, line)), "");
    }
  }
}

TEST(CanvasTest, FillRectPaintsTheBrushInsideTheBitmapOnly) {
  const Rect rects[] = {
      {0, 0, kW, kH},           {5, 6, 9, 20},        {-10, -10, 3, 4}, {38, 28, 100, 100},
      {10, 10, 10, 20},         {20, 10, 10, 20},     {-5, kH, 50, 60}, {kW, 0, kW + 5, kH},
      {kMin, kMin, kMax, kMax}, {kMin, 12, kMax, 13},
  };
  for (const Rect& r : rects) {
    SCOPED_TRACE(testing::Message() << r.Left << ',' << r.Top << ',' << r.Right << ',' << r.Bottom);
    Canvas canvas(kW, kH);
    canvas.SetBrushColor(kInk);
    canvas.FillRect(r);
    Image want(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) want.Paint(x, y);
    EXPECT_EQ(Diff(Image(canvas), want), "");
  }
}

// Dense outlines: many short steps, now and then a far jump, every pen width, drawn across the
// bitmap's edges. These take the paths that only add to the disk a wide pen already painted.
TEST(CanvasTest, DenseWalksMatchTheReference) {
  std::mt19937 random(99);
  std::uniform_int_distribution<int> step(-3, 3), width(1, 6), count(2, 60), start(-8, 48),
      jump(0, 9);
  for (int trial = 0; trial < 5000; ++trial) {
    std::vector<Point> points{{start(random), start(random) * kH / kW}};
    const int n = count(random);
    for (int i = 1; i < n; ++i) {
      if (jump(random) == 0) {
        points.push_back({start(random), start(random)});
      } else {
        points.push_back({points.back().x + step(random), points.back().y + step(random)});
      }
    }
    const int penWidth = width(random);
    SCOPED_TRACE(testing::Message() << "width " << penWidth << ' ' << Show(points));
    ASSERT_EQ(Diff(Image(Draw(kW, kH, penWidth, points)), Reference(kW, kH, penWidth, points)), "");
  }
}

TEST(CanvasTest, PixelOutsideTheBitmapIsAllOnesAndIgnoresWrites) {
  Canvas canvas(kW, kH);
  canvas.SetBrushColor(kInk);
  canvas.FillRect({0, 0, kW, kH});
  canvas.SetPixel(1, 2, 0xFF123456u);  // the top byte is not a colour
  EXPECT_EQ(canvas.Pixel(1, 2), 0x123456u);
  EXPECT_EQ(canvas.Pixel(0, 0), kInk);
  EXPECT_EQ(canvas.Pixel(kW - 1, kH - 1), kInk);
  for (const Point p : {Point{-1, 0}, Point{0, -1}, Point{kW, 0}, Point{0, kH}, Point{kMin, kMin},
                        Point{kMax, kMax}, Point{kMin, 0}, Point{0, kMax}}) {
    canvas.SetPixel(p.x, p.y, 0x000000);
    EXPECT_EQ(canvas.Pixel(p.x, p.y), 0xFFFFFFFFu) << p.x << ',' << p.y;
  }
  Image want(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) want.Paint(x, y, x == 1 && y == 2 ? 0x123456u : kInk);
  EXPECT_EQ(Diff(Image(canvas), want), "") << "a write outside the bitmap landed inside";
  EXPECT_EQ(Canvas(0, 0).Pixel(0, 0), 0xFFFFFFFFu);
}

// Anything but a white fill: lines with every pen, colour and reach, fills and single pixels.
void DrawAnything(Canvas& canvas, std::mt19937& random) {
  std::uniform_int_distribution<int> what(0, 9), width(1, 6), step(-3, 3);
  std::uniform_int_distribution<std::int32_t> near(-20,
                                                   std::max(canvas.Width(), canvas.Height()) + 20),
      any(kMin, kMax);
  std::uniform_int_distribution<Color> color(0, 0xFFFFFF);
  const int n = std::uniform_int_distribution<int>(1, 30)(random);
  std::int32_t x = near(random), y = near(random);
  for (int i = 0; i < n; ++i) {
    switch (what(random)) {
      case 0:
        canvas.SetPenWidth(width(random));
        canvas.SetPenColor(color(random));
        break;
      case 1:
        canvas.SetBrushColor(what(random) < 5 ? kWhite : color(random));
        canvas.FillRect({near(random), near(random), near(random), near(random)});
        break;
      case 2:
        canvas.SetPixel(near(random), near(random), color(random));
        break;
      case 3:
        x = any(random), y = any(random);
        canvas.LineTo(x, y);
        break;
      case 4:
        x = near(random), y = near(random);
        canvas.MoveTo(x, y);
        break;
      default:
        x += step(random), y += step(random);
        canvas.LineTo(x, y);
        break;
    }
  }
}

// Bitmaps narrower than a tile, and rows that do not end where a tile does.
constexpr int kSizes[][2] = {{kW, kH}, {5, 7}, {1, 9}, {33, 2}, {16, 16}, {61, 17}};

TEST(CanvasTest, ClearDrawnLeavesWhatAWhiteFillLeaves) {
  std::mt19937 random(7);
  for (const auto& [w, h] : kSizes) {
    Canvas canvas(w, h);
    for (int trial = 0; trial < 1000; ++trial) {
      const int rounds = std::uniform_int_distribution<int>(1, 3)(random);
      for (int r = 0; r < rounds; ++r) DrawAnything(canvas, random);
      canvas.ClearDrawn();
      ASSERT_EQ(Diff(Image(canvas), Image(w, h)), "") << w << 'x' << h << ", trial " << trial;
    }
  }
}

// The rectangles hold every pixel that the clearing and the drawing after it changed, in bands
// as the ui's window system wants them.
TEST(CanvasTest, ChangedRectsHoldEveryChangedPixelInBands) {
  std::mt19937 random(11);
  for (const auto& [w, h] : kSizes) {
    Canvas canvas(w, h);
    for (int trial = 0; trial < 500; ++trial) {
      const int rows = std::uniform_int_distribution<int>(1, 9)(random);
      SCOPED_TRACE(testing::Message() << w << 'x' << h << ", trial " << trial << ", rows " << rows);
      DrawAnything(canvas, random);
      const Image before(canvas);
      canvas.ClearDrawn();
      DrawAnything(canvas, random);
      const Image after(canvas);
      const std::vector<Rect> rects = canvas.ChangedRects(rows);
      std::vector<int> covered(static_cast<std::size_t>(w) * h);
      for (std::size_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        ASSERT_TRUE(r.Left >= 0 && r.Left < r.Right && r.Right <= w);
        ASSERT_EQ(r.Top % rows, 0);
        ASSERT_EQ(r.Bottom, std::min(r.Top + rows, h));
        if (i > 0) {
          const Rect& p = rects[i - 1];
          ASSERT_TRUE(p.Top < r.Top || (p.Top == r.Top && p.Right < r.Left)) << "not apart";
        }
        for (int y = r.Top; y < r.Bottom; ++y)
          for (int x = r.Left; x < r.Right; ++x) ++covered[y * w + x];
      }
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          ASSERT_TRUE(covered[y * w + x] == 1 ||
                      before.pixels[y * w + x] == after.pixels[y * w + x])
              << "(" << x << ", " << y << ") changed outside";
    }
  }
}

// A thin ring's rectangles follow the ring: the middle of it, never drawn, is not among them.
TEST(CanvasTest, ChangedRectsStayNearWhatWasDrawn) {
  Canvas canvas(200, 150);
  const std::vector<Point> ring{{20, 20}, {180, 20}, {180, 130}, {20, 130}, {20, 20}};
  for (const int width : {1, 6}) {
    canvas.SetPenWidth(width);
    canvas.MoveTo(ring[0].x, ring[0].y);
    for (const Point& p : ring) canvas.LineTo(p.x, p.y);
    canvas.ClearDrawn();
    canvas.MoveTo(ring[0].x + 3, ring[0].y + 2);
    for (const Point& p : ring) canvas.LineTo(p.x + 3, p.y + 2);
    for (const Rect& r : canvas.ChangedRects(8)) {
      EXPECT_FALSE(r.Left <= 100 && 100 < r.Right && r.Top <= 75 && 75 < r.Bottom)
          << "pen " << width << ": " << r.Left << ',' << r.Top << ',' << r.Right << ',' << r.Bottom;
    }
  }
  canvas.ClearDrawn();
  canvas.ClearDrawn();
  EXPECT_TRUE(canvas.ChangedRects(8).empty()) << "nothing was drawn or cleared";
}

TEST(CanvasTest, PenReachIsHalfTheWidthRoundedDown) {
  const int widths[][2] = {{1, 0}, {2, 1}, {3, 1}, {6, 3}};
  Canvas canvas(kW, kH);
  for (const auto& [width, reach] : widths) {
    canvas.SetPenWidth(width);
    EXPECT_EQ(canvas.PenReach(), reach);
    // A vertical line from (20, 10) to (20, 20): the pen reaches that far left, no further.
    canvas.SetBrushColor(kWhite);
    canvas.FillRect({0, 0, kW, kH});
    canvas.MoveTo(20, 10);
    canvas.LineTo(20, 20);
    EXPECT_EQ(canvas.Pixel(20 - reach, 15), 0x000000u) << width;
    EXPECT_EQ(canvas.Pixel(20 - reach - 1, 15), kWhite) << width;
  }
}

}  // namespace
}  // namespace velkotvar::platform
