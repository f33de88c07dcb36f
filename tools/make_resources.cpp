// Draws the program's pictures and icons into a folder. The build does not run it: run it by
// hand when the artwork changes, look at the results and commit them.
//
//   cmake --build build --target make_resources
//   build/tools/make_resources resources
//
// Writes palette.bmp (33 x 225, 24-bit), about.jpg (217 x 217, baseline, colour),
// velkotvar.png (32 x 32 true colour) and velkotvar-16.png (32 x 32, 16 colours), and
// velkotvar.ico, the first of these for the Windows executable (Qt's ICO plugin writes it).

#include <QColor>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRect>
#include <QString>
#include <QVector>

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

// ---- Icons -----------------------------------------------------------------------------------

const QColor kIconInk(24, 72, 150);
const QColor kIconCentre(200, 40, 40);
const QColor kIconPaper(242, 245, 250);

QColor Mix(const QColor& from, const QColor& to, double share) {
  const auto channel = [share](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * share));
  };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()));
}

// A pentagon with a fainter copy a step behind it: a polygon being turned.
void DrawIcon(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(16.0, 16.5);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(
      QPen(Mix(kIconPaper, kIconInk, 0.45), 1.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter.drawPolygon(RegularPolygon(centre, 14.0, 5, -18.0));
  painter.setPen(QPen(kIconInk, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter.drawPolygon(RegularPolygon(centre, 12.0, 5, 0.0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kIconCentre);
  painter.drawEllipse(centre, 2.2, 2.2);
}

QImage TrueColourIcon() {
  QImage icon(32, 32, QImage::Format_RGB32);
  QPainter painter(&icon);
  QLinearGradient paper(0, 0, 0, 32);
  paper.setColorAt(0.0, QColor(255, 255, 255));
  paper.setColorAt(1.0, QColor(220, 230, 243));
  painter.fillRect(icon.rect(), paper);
  DrawIcon(painter);
  return icon;
}

// Drawn smooth, then every pixel takes the nearest of sixteen colours. The colours are steps
// from the paper to the two inks, where the smooth edges lie.
QImage SixteenColourIcon() {
  QVector<QRgb> colours{kIconPaper.rgb()};
  for (int step = 1; step <= 11; ++step) colours << Mix(kIconPaper, kIconInk, step / 11.0).rgb();
  for (int step = 1; step <= 4; ++step) colours << Mix(kIconPaper, kIconCentre, step / 4.0).rgb();

  QImage smooth(32, 32, QImage::Format_RGB32);
  smooth.fill(kIconPaper);
  {
    QPainter painter(&smooth);
    DrawIcon(painter);
  }
  QImage icon(32, 32, QImage::Format_Indexed8);
  icon.setColorTable(colours);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb pixel = smooth.pixel(x, y);
      int best = 0;
      int bestDistance = 1 << 30;
      for (int i = 0; i < colours.size(); ++i) {
        const int dr = qRed(pixel) - qRed(colours[i]);
        const int dg = qGreen(pixel) - qGreen(colours[i]);
        const int db = qBlue(pixel) - qBlue(colours[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
          best = i;
          bestDistance = distance;
        }
      }
      icon.setPixel(x, y, static_cast<uint>(best));
    }
  }
  return icon;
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
  ok &= Report(TrueColourIcon().save(folder + "velkotvar.png", "PNG"), folder + "velkotvar.png");
  ok &= Report(SixteenColourIcon().save(folder + "velkotvar-16.png", "PNG"),
               folder + "velkotvar-16.png");
  ok &= Report(TrueColourIcon().save(folder + "velkotvar.ico", "ICO"), folder + "velkotvar.ico");
  return ok ? 0 : 1;
}
