#pragma once

#include <QFont>
#include <QFontInfo>
#include <QLatin1String>
#include <QString>
#include <QtGlobal>

// The window suites run twice: with the Tahoma-metric face that fontconfig finds, and with
// fontconfig hiding it (VELKOTVAR_TEST_FONTS=without-tahoma), so that another face stands in.
namespace fonts {

inline bool TahomaHidden() {
  return qEnvironmentVariable("VELKOTVAR_TEST_FONTS") == QLatin1String("without-tahoma");
}

// Whether the face drawing the text is the one that run asks for.
inline bool ExpectedFace(const QFont& font) {
  const bool tahoma = QFontInfo(font).family() == QLatin1String("Tahoma");
  return tahoma != TahomaHidden();
}

// A label grows by a pixel or two for the Tahoma-metric face; a stand-in may need more, as long
// as it reaches no other control.
inline bool GrowthAllowed(int grownBy) { return grownBy >= 0 && (TahomaHidden() || grownBy <= 4); }

}  // namespace fonts
