#pragma once

#include <QByteArray>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLatin1String>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <QtEndian>
#include <QtGlobal>
#include <cmath>

// The window suites run twice: with the Tahoma-metric face that the program loads, and on a
// machine without it (VELKOTVAR_TEST_FONTS=without-tahoma), so that another face stands in.
namespace fonts {

inline bool TahomaHidden() {
  return qEnvironmentVariable("VELKOTVAR_TEST_FONTS") == QLatin1String("without-tahoma");
}

// Whether the face drawing the text is the one that run asks for.
inline bool ExpectedFace(const QFont& font) {
  const bool tahoma = QFontInfo(font).family() == QLatin1String("Tahoma");
  return tahoma != TahomaHidden();
}

// A label keeps its designed width with the Tahoma-metric face; a stand-in may need more, as long
// as it reaches no other control.
inline bool GrowthAllowed(int grownBy) { return TahomaHidden() ? grownBy >= 0 : grownBy == 0; }

// A label's caption as the original platform places it, with its font: from the left edge, the
// baseline the face's usWinAscent (OS/2 table) below the top, rounded to a whole pixel. Drawn on
// a canvas of `margin` more pixels on every side, so that ink the label would cut shows.
inline QImage CaptionAsDesigned(const QLabel* label, int margin = 0) {
  const QRawFont raw = QRawFont::fromFont(label->font());
  const QByteArray os2 = raw.fontTable("OS/2");
  const int winAscent = qFromBigEndian<quint16>(os2.constData() + 74);
  QImage image(label->size().grownBy({margin, margin, margin, margin}), QImage::Format_RGB32);
  image.fill(label->palette().color(QPalette::Window));
  QPainter painter(&image);
  painter.setFont(label->font());
  painter.setPen(label->palette().color(QPalette::WindowText));
  painter.drawText(
      QPointF(margin, margin + std::round(winAscent * raw.pixelSize() / raw.unitsPerEm())),
      label->text());
  return image;
}

// Whether that caption ends inside the label: none of it right of or below the label's size.
// (The face itself may draw a faint pixel left of its first letter.)
inline bool CaptionInside(const QLabel* label) {
  constexpr int kMargin = 8;
  const QImage around = CaptionAsDesigned(label, kMargin);
  const QRgb paper = around.pixel(0, 0);
  for (int y = 0; y < around.height(); ++y) {
    for (int x = 0; x < around.width(); ++x) {
      const bool beyond = x >= kMargin + label->width() || y >= kMargin + label->height();
      if (beyond && around.pixel(x, y) != paper) return false;
    }
  }
  return true;
}

}  // namespace fonts
