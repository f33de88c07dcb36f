// Draws the program's two pictures into a folder. The build does not run it: run it by hand when
// the artwork changes, look at the results and commit them.
//
//   cmake --build build --target make_resources
//   build/tools/make_resources resources
//
// Writes palette.bmp (33 x 225, 24-bit) and about.jpg (217 x 217, baseline, colour). The icons
// are not drawn here: the build renders them from resources/velkotvar.svg.

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRect>
#include <QString>

#include <array>
#include <cmath>
#include <cstddef>  // before jpeglib.h, which uses size_t and FILE without including them
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <numbers>

#include <jpeglib.h>

namespace {

// ---- Palette ---------------------------------------------------------------------------------

const QColor kWhite(255, 255, 255);
const QColor kDarkGrey(128, 128, 128);
const QColor kBlack(0, 0, 0);
const QColor kLightGrey(212, 208, 200);

constexpr int kCellSize = 16;
constexpr int kCellRows = 14;

// {left column, right column} of each row, as red, green, blue.
constexpr std::array<std::array<std::array<int, 3>, 2>, kCellRows> kCellColors{{
    {{{128, 64, 0}, {255, 128, 64}}},
    {{{64, 0, 255}, {255, 0, 128}}},
    {{{0, 64, 128}, {128, 128, 255}}},
    {{{0, 128, 255}, {128, 255, 255}}},
    {{{0, 64, 64}, {0, 255, 128}}},
    {{{128, 128, 64}, {255, 255, 128}}},
    {{{128, 0, 128}, {255, 0, 255}}},
    {{{0, 0, 128}, {0, 0, 255}}},
    {{{0, 128, 128}, {0, 255, 255}}},
    {{{0, 128, 0}, {0, 255, 0}}},
    {{{128, 128, 0}, {255, 255, 0}}},
    {{{128, 0, 0}, {255, 0, 0}}},
    {{{128, 128, 128}, {192, 192, 192}}},
    {{{0, 0, 0}, {255, 255, 255}}},
}};

// Each cell is a sunken swatch: layers from the shadow inwards, the white highlight left showing
// along its right and bottom edges.
QImage PalettePicture() {
  QImage picture(1 + 2 * kCellSize, 1 + kCellRows * kCellSize, QImage::Format_RGB32);
  picture.fill(kWhite);
  picture.setDotsPerMeterX(3780);  // 96 dots per inch
  picture.setDotsPerMeterY(3780);
  QPainter painter(&picture);
  painter.fillRect(0, 0, 1, picture.height(), kLightGrey);
  for (int row = 0; row < kCellRows; ++row) {
    for (int column = 0; column < 2; ++column) {
      const int left = 1 + kCellSize * column;
      const int top = 1 + kCellSize * row;
      const auto& [red, green, blue] = kCellColors[row][column];
      painter.fillRect(left, top, 15, 15, kDarkGrey);
      painter.fillRect(left + 1, top, 14, 14, kLightGrey);
      painter.fillRect(left + 1, top + 1, 13, 13, kBlack);
      painter.fillRect(left + 2, top + 1, 12, 12, QColor(red, green, blue));
    }
  }
  return picture;
}

// ---- Polygons --------------------------------------------------------------------------------

QPolygonF RegularPolygon(QPointF centre, double radius, int sides, double turnDegrees) {
  QPolygonF polygon;
  for (int i = 0; i < sides; ++i) {
    const double angle =
        (turnDegrees - 90.0) * std::numbers::pi / 180.0 + 2.0 * std::numbers::pi * i / sides;
    polygon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
  }
  return polygon;
}

// Triangle to nonagon, nested and each turned a little further, around the spectrum.
QImage AboutPicture() {
  constexpr int kSize = 217;
  QImage picture(kSize, kSize, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(kSize / 2.0, kSize / 2.0);

  QRadialGradient sky(centre, kSize * 0.75);
  sky.setColorAt(0.0, QColor(255, 253, 244));
  sky.setColorAt(1.0, QColor(196, 216, 238));
  painter.fillRect(picture.rect(), sky);

  for (int sides = 3; sides <= 9; ++sides) {
    const int step = sides - 3;
    const double radius = 100.0 - 11.0 * step;
    const QColor ink = QColor::fromHsv(step * 300 / 6, 190, 205);
    QColor wash = ink;
    wash.setAlpha(24);
    painter.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(wash);
    painter.drawPolygon(RegularPolygon(centre, radius, sides, 9.0 * step));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(60, 60, 80));
  painter.drawEllipse(centre, 3.0, 3.0);
  return picture;
}

// ---- Writing ---------------------------------------------------------------------------------

// Baseline, full-resolution colour (thin coloured lines stay clean), good quality.
bool WriteJpeg(const QImage& picture, const QString& path) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);  // a tool run by hand may stop on libjpeg's error
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(rgb.width());
  info.image_height = static_cast<JDIMENSION>(rgb.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 92, TRUE);
  for (int i = 0; i < info.num_components; ++i) {
    info.comp_info[i].h_samp_factor = 1;
    info.comp_info[i].v_samp_factor = 1;
  }
  info.optimize_coding = TRUE;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uchar*>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);

  QFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) &&
                       file.write(reinterpret_cast<const char*>(buffer),
                                  static_cast<qint64>(size)) == static_cast<qint64>(size);
  std::free(buffer);
  return written;
}

bool Report(bool written, const QString& path) {
  std::cout << (written ? "wrote " : "FAILED ") << path.toStdString() << '\n';
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_resources OUTPUT_FOLDER\n";
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]) + '/';
  bool ok = true;
  ok &= Report(PalettePicture().save(folder + "palette.bmp", "BMP"), folder + "palette.bmp");
  ok &= Report(WriteJpeg(AboutPicture(), folder + "about.jpg"), folder + "about.jpg");
  return ok ? 0 : 1;
}
