// Real presses on the drawing area at a screen scale above 1: xdotool presses device pixels of a
// virtual X server, and each must set the centre on the bitmap pixel that that device pixel shows,
// read back from the screen. The scale comes from the environment (QT_SCALE_FACTOR or
// QT_SCREEN_SCALE_FACTORS), one ctest run for each.
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/qt/Application.h"
#include "tests/ui/MainWindowDriver.h"

namespace {

using velkotvar::platform::ImageControl;

// Every bitmap pixel gets a colour of its own that says where it is: 9 bits for each coordinate
// and 6 of a check, so that the colours of the rest of the screen, black and white among them, do
// not read as a place.
std::uint32_t Check(std::uint32_t where) { return ((where ^ 0x2AAAAu) * 2654435761u) >> 26; }

velkotvar::platform::Color Code(int x, int y) {
  const auto where = static_cast<std::uint32_t>(x | y << 9);
  return where << 6 | Check(where);
}

std::optional<QPoint> Decode(QRgb colour) {
  const std::uint32_t where = (colour & 0xFFFFFF) >> 6;
  if ((colour & 0x3F) != Check(where)) return std::nullopt;
  return QPoint(static_cast<int>(where & 0x1FF), static_cast<int>(where >> 9));
}

QString Name(QPoint p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()); }

}  // namespace

class ScaledPressTest : public QObject, MainWindowDriver {
  Q_OBJECT

 private:
  ImageControl* image_ = nullptr;
  QImage screen_;           // the screen in device pixels, the pattern shown
  std::vector<int> shown_;  // for each device pixel of screen_, y * width + x of the bitmap
  QRect area_;              // the device pixels that show the bitmap

  int Width() const { return image_->width(); }
  int Height() const { return image_->height(); }

  // True once the screen shows every pixel of the bitmap. Only near where the control should be:
  // among the thousands of colours of the text elsewhere some pass any short check.
  bool ReadScreen() {
    screen_ = image_->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    shown_.assign(static_cast<std::size_t>(screen_.width()) * screen_.height(), -1);
    std::vector<bool> seen(static_cast<std::size_t>(Width()) * Height());
    const qreal scale = image_->devicePixelRatioF();
    const QRectF logical(image_->mapToGlobal(QPointF(0, 0)), image_->size());
    const QRect near = QRectF(logical.topLeft() * scale, logical.size() * scale)
                           .toAlignedRect()
                           .adjusted(-2, -2, 2, 2) &
                       screen_.rect();
    area_ = QRect();
    for (int y = near.top(); y <= near.bottom(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(screen_.constScanLine(y));
      for (int x = near.left(); x <= near.right(); ++x) {
        const auto at = Decode(line[x]);
        if (!at || at->x() >= Width() || at->y() >= Height()) continue;
        const int index = at->y() * Width() + at->x();
        shown_[static_cast<std::size_t>(y) * screen_.width() + x] = index;
        seen[static_cast<std::size_t>(index)] = true;
        area_ |= QRect(x, y, 1, 1);
      }
    }
    return std::find(seen.begin(), seen.end(), false) == seen.end();
  }

  std::optional<QPoint> ShownAt(QPoint device) const {
    if (!screen_.rect().contains(device)) return std::nullopt;
    const int index = shown_[static_cast<std::size_t>(device.y()) * screen_.width() + device.x()];
    if (index < 0) return std::nullopt;
    return QPoint(index % Width(), index / Width());
  }

  std::vector<QPoint> DevicePixelsShowing(QPoint bitmap) const {
    std::vector<QPoint> found;
    for (int y = area_.top(); y <= area_.bottom(); ++y)
      for (int x = area_.left(); x <= area_.right(); ++x)
        if (ShownAt({x, y}) == bitmap) found.push_back({x, y});
    return found;
  }

  // Presses through the X server, as a user's pointer does: xdotool's buttons are X's.
  static bool Press(QPoint device, int xButton = 1, int clicks = 1) {
    return QProcess::execute(
               QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(device.x()),
                QString::number(device.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                QString::number(clicks), QStringLiteral("--delay"), QStringLiteral("30"),
                QString::number(xButton)}) == 0;
  }

  void cases_data() {
    QTest::addColumn<QPoint>("bitmap");  // negative: counted from the last column or row
    QTest::addColumn<int>("xButton");
    QTest::addColumn<int>("clicks");
    QTest::newRow("first column and row") << QPoint(0, 0) << 1 << 1;
    QTest::newRow("last column and row") << QPoint(-1, -1) << 1 << 1;
    QTest::newRow("first column, last row, right button") << QPoint(0, -1) << 3 << 1;
    QTest::newRow("last column, first row, middle button") << QPoint(-1, 0) << 2 << 1;
    QTest::newRow("second column and row") << QPoint(1, 1) << 1 << 1;
    QTest::newRow("next to the last") << QPoint(-2, -2) << 1 << 1;
    QTest::newRow("inside, even") << QPoint(244, 240) << 1 << 1;
    QTest::newRow("inside, odd") << QPoint(245, 241) << 1 << 1;
    QTest::newRow("double click") << QPoint(377, 123) << 1 << 2;
    QTest::newRow("double click, right button") << QPoint(-3, 2) << 3 << 2;
  }

 private slots:
  void initTestCase() {
    velkotvar::platform::InitApplication();
    QVERIFY(Open());
    image_ = Find<ImageControl>("Image1");
    const qreal scale = image_->devicePixelRatioF();
    qInfo("device pixels per logical pixel: %g", scale);
    QVERIFY2(scale > 1, "no screen scale set: this run would show nothing");
    auto& canvas = image_->Canvas();
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x) canvas.SetPixel(x, y, Code(x, y));
    image_->repaint();
    // Plain waits, not QTRY_*: Qt 6.8's narrow their timeout inside the expansion, which
    // -Wconversion rejects.
    QVERIFY2(QTest::qWaitFor([&] { return ReadScreen(); }),
             "the screen does not show every pixel of the bitmap");
    qInfo("the drawing area covers device pixels %d..%d, %d..%d", area_.left(), area_.right(),
          area_.top(), area_.bottom());
  }

  // Every device pixel that shows a bitmap pixel, both halves of a pair at 2x, sets the centre on
  // that pixel, with any button, the second press of a double click too.
  void pressSetsTheCentreOnTheShownPixel_data() { cases_data(); }
  void pressSetsTheCentreOnTheShownPixel() {
    QFETCH(QPoint, bitmap);
    QFETCH(int, xButton);
    QFETCH(int, clicks);
    if (bitmap.x() < 0) bitmap.rx() += Width();
    if (bitmap.y() < 0) bitmap.ry() += Height();
    const std::vector<QPoint> devices = DevicePixelsShowing(bitmap);
    QVERIFY(!devices.empty());
    const Qt::MouseButton button = xButton == 1   ? Qt::LeftButton
                                   : xButton == 2 ? Qt::MiddleButton
                                                  : Qt::RightButton;
    QStringList faults;
    for (const QPoint& device : devices) {
      QSignalSpy presses(image_, &ImageControl::MouseDown);
      QVERIFY(Press(device, xButton, clicks));
      if (!QTest::qWaitFor([&] { return presses.count() >= clicks; })) {
        faults << QStringLiteral("device %1 shows %2, no press").arg(Name(device), Name(bitmap));
        continue;
      }
      QCOMPARE(presses.count(), clicks);
      for (const QList<QVariant>& press : presses) {
        QCOMPARE(press.at(0).value<Qt::MouseButton>(), button);
        const QPoint reported(press.at(1).toInt(), press.at(2).toInt());
        if (reported != bitmap) {
          faults << QStringLiteral("device %1 shows %2, pressed at %3")
                        .arg(Name(device), Name(bitmap), Name(reported));
        }
      }
      const QPoint centre(State().CenterX, Height() - State().CenterY);
      if (centre != bitmap) {
        faults << QStringLiteral("device %1 shows %2, centre set on %3")
                      .arg(Name(device), Name(bitmap), Name(centre));
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }

  // A device pixel next to the drawing area shows no bitmap pixel: pressing it sets no centre.
  // Another press inside follows, so its report tells that the first one was handled.
  void pressNextToTheAreaSetsNothing_data() {
    QTest::addColumn<QString>("side");
    QTest::newRow("left of the first column") << QStringLiteral("left");
    QTest::newRow("above the first row") << QStringLiteral("top");
    QTest::newRow("right of the last column") << QStringLiteral("right");
    QTest::newRow("below the last row") << QStringLiteral("bottom");
  }
  void pressNextToTheAreaSetsNothing() {
    QFETCH(QString, side);
    const QPoint middle = area_.center();
    const QPoint outside = side == "left"    ? QPoint(area_.left() - 1, middle.y())
                           : side == "top"   ? QPoint(middle.x(), area_.top() - 1)
                           : side == "right" ? QPoint(area_.right() + 1, middle.y())
                                             : QPoint(middle.x(), area_.bottom() + 1);
    QVERIFY(!ShownAt(outside));
    const std::optional<QPoint> inside = ShownAt(middle);
    QVERIFY(inside);
    QSignalSpy presses(image_, &ImageControl::MouseDown);
    QVERIFY(Press(outside));
    QVERIFY(Press(middle));
    QVERIFY(QTest::qWaitFor([&] { return !presses.isEmpty(); }));
    const QPoint first(presses.first().at(1).toInt(), presses.first().at(2).toInt());
    QCOMPARE(first, *inside);
  }
};

QTEST_MAIN(ScaledPressTest)
#include "ScaledPressTest.moc"
