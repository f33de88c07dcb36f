/*
 * Drives the program's main window and About window through real mouse clicks, key presses and
 * menu actions, then judges them by the pixels they show. A new Program is built and shown before
 * a test or data row and destroyed after it, so a picked colour or line width does not carry over.
 * A palette click changes the swatch at once, while the drawing keeps its old colour and width
 * until Button1 is clicked again. Tests therefore often draw, change a setting, check that the
 * outline is unchanged, and draw once more.
 */
#include <QAction>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "Fonts.h"
#include "Outlines.h"
#include "Pixels.h"
#include "platform/qt/Application.h"
#include "platform/qt/ImageControl.h"
#include "tests/support/Controls.h"
#include "tests/support/Polygons.h"
#include "ui/Program.h"

using velkotvar::support::kSurfaceHeight;
using velkotvar::support::kSurfaceWidth;

using namespace pixels;
using controls::Find;
using velkotvar::platform::ImageControl;

class PaletteAndAboutTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Program> program_;

  // Searches under Form1 only. The About window has an Image1 of its own, so tests that need that
  // one call Find with Form4 as the root.
  ImageControl* Image(const char* name) { return Find<ImageControl>(&program_->Form1, name); }
  void Process() {
    QTest::mouseClick(Find<QPushButton>(&program_->Form1, "Button1"), Qt::LeftButton);
  }
  QAction* AboutItem() { return Find<QAction>(&program_->Form1, "Oprograme1"); }
  QSlider* Slider() { return Find<QSlider>(&program_->Form1, "TrackBar1"); }
  // Colour of the top edge of the initial triangle, and how many pixels thick it is at x = 250.
  int EdgeThickness(QRgb color) {
    // The column x = 250 crosses the top edge of kTriangle at y = 221. Its lowest corner is (250,
    // 251), so stopping at y = 239 keeps the pixels where the two sides meet out of the count.
    const QImage surface = Shown(Image("Image1"));
    int n = 0;
    for (int y = 200; y < 240; ++y) n += At(surface, 250, y) == color;
    return n;
  }
  // Pixels of the swatch in `color`, once it shows that colour whole or five seconds have passed.
  // A plain wait, not QTRY_COMPARE: Qt 6.8's QTRY_* macros narrow their timeout inside the
  // expansion, which -Wconversion rejects.
  int SwatchCount(QRgb color) {
    // Takes a new picture of the swatch on every call, so polling sees a repaint as soon as it has
    // happened.
    const auto count = [&] { return Count(Shown(Image("Image3")), color); };
    // A full swatch is 41 * 41 = 1681 pixels. On a timeout the count reached is still returned, so
    // the caller's QCOMPARE reports the real number.
    static_cast<void>(QTest::qWaitFor([&] { return count() == 41 * 41; }));  // the caller compares
    return count();
  }

 private slots:
  void initTestCase() { velkotvar::platform::InitApplication(); }
  void init() {
    // Qt Test calls init before every test function and every data row, so each starts from the
    // start-up triangle, black and 1 pixel wide.
    program_ = std::make_unique<Program>();
    program_->Form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program_->Form1));
  }
  // Runs after a failed test too, so no window of an earlier Program is left among the top-level
  // widgets that the About test counts.
  void cleanup() { program_.reset(); }

  void paletteClickPicksThePixelUnderThePointer_data() {
    // The points are in the palette control's own coordinates. The margin and frame rows show that
    // a click picks the pixel it hits, not the nearest cell.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("first cell") << QPoint(8, 8) << QRgb(0x804000);
    QTest::newRow("silver") << QPoint(24, 200) << QRgb(0xC0C0C0);
    QTest::newRow("white cell") << QPoint(24, 216) << QRgb(0xFFFFFF);
    QTest::newRow("left margin") << QPoint(0, 100) << QRgb(0xD4D0C8);
    QTest::newRow("frame dark grey") << QPoint(1, 20) << QRgb(0x808080);
    QTest::newRow("frame black") << QPoint(2, 20) << QRgb(0x000000);
    QTest::newRow("frame white") << QPoint(32, 20) << QRgb(0xFFFFFF);
    QTest::newRow("last red cell") << QPoint(28, 184) << QRgb(0xFF0000);
  }

  void paletteClickPicksThePixelUnderThePointer() {
    QFETCH(QPoint, at);
    QFETCH(QRgb, color);
    // Draws in black before the click, so the check after it can tell an outline left alone from
    // one redrawn in the new colour.
    Process();
    QTest::mouseClick(Image("Image2"), Qt::LeftButton, {}, at);
    // The swatch turns at once; the outline only with the next paint.
    QCOMPARE(SwatchCount(color), 41 * 41);
    QVERIFY(ShowsOutline(Shown(Image("Image1")), outlines::kTriangle, 0x000000));
    Process();
    if (color != 0xFFFFFF) {
      QVERIFY(ShowsOutline(Shown(Image("Image1")), outlines::kTriangle, color));
    } else {
      // A white outline cannot be told from the background, so the whole surface must be white,
      // which also proves that the black outline was erased.
      QCOMPARE(Count(Shown(Image("Image1")), 0xFFFFFF),
               kSurfaceWidth * kSurfaceHeight);  // white on white
    }
  }

  void everyButtonAndDoubleClickPicks() {
    // The two clicks pick different colours, so the second check cannot pass on what the first one
    // left behind.
    QTest::mouseClick(Image("Image2"), Qt::RightButton, Qt::ShiftModifier, {8, 8});
    QCOMPARE(SwatchCount(0x804000), 41 * 41);
    QTest::mouseDClick(Image("Image2"), Qt::MiddleButton, {}, {24, 200});
    QCOMPARE(SwatchCount(0xC0C0C0), 41 * 41);
  }

  void pressesReportedBeyondThePaletteChangeNothing() {
    // Sets a known colour first, so that a wrong pick would show. The points then leave the
    // palette by the left, right, bottom and top; x = 33 is just past x = 32, which another test
    // picks as frame white.
    QTest::mouseClick(Image("Image2"), Qt::LeftButton, {}, {8, 8});
    for (const QPoint at : {QPoint(-3, 10), QPoint(33, 10), QPoint(10, 225), QPoint(500, -40)}) {
      QTest::mousePress(Image("Image2"), Qt::RightButton, {}, at);
      QTest::mouseRelease(Image("Image2"), Qt::RightButton, {}, at);
    }
    // There is no change to wait for here, so this gives a wrong repaint time to appear before the
    // swatch is counted.
    QTest::qWait(20);
    QCOMPARE(Count(Shown(Image("Image3")), 0x804000), 41 * 41);
    // The swatch alone would not show a changed drawing colour; a new outline does.
    Process();
    QVERIFY(ShowsOutline(Shown(Image("Image1")), outlines::kTriangle, 0x804000));
  }

  void sliderSetsTheWidthOfTheNextOutline() {
    Process();
    QCOMPARE(EdgeThickness(0x000000), 1);
    Slider()->setFocus();
    QTest::keyClick(Slider(), Qt::Key_End);
    QCOMPARE(Slider()->value(), 6);
    QCOMPARE(EdgeThickness(0x000000), 1);  // not before the next paint
    Process();
    // With the edge at y = 221 these are rows 218 to 223.
    QCOMPARE(EdgeThickness(0x000000), 6);  // 3 pixels above the edge, the edge and 2 below
    QVERIFY(ShowsOutline(Shown(Image("Image1")), outlines::kTriangle, 0x000000, 3));
  }

  void sliderStaysWithinOneToSixWithItsSteps() {
    // Left must not go below 1. Page Up then adds 2 (1 to 3) and Right adds 1 (3 to 4).
    Slider()->setFocus();
    QTest::keyClick(Slider(), Qt::Key_Left);
    QCOMPARE(Slider()->value(), 1);
    QTest::keyClick(Slider(), Qt::Key_PageUp);
    QCOMPARE(Slider()->value(), 3);
    QTest::keyClick(Slider(), Qt::Key_Right);
    QCOMPARE(Slider()->value(), 4);
    // The first Page Up reaches 4 + 2 = 6 and the other four push against the upper end.
    for (int i = 0; i < 5; ++i) QTest::keyClick(Slider(), Qt::Key_PageUp);
    QCOMPARE(Slider()->value(), 6);
    Process();
    QCOMPARE(EdgeThickness(0x000000), 6);
    QCOMPARE(Slider()->tickPosition(), QSlider::TicksBelow);
  }

  // The drawing area, the palette and the swatch are bitmaps of our own; the About picture too.
  void everyPixelTheWindowsShowIsOpaque() {
    QTest::mouseClick(Image("Image2"), Qt::LeftButton, {}, {8, 8});
    QCOMPARE(SwatchCount(0x804000), 41 * 41);
    Process();
    const QImage main = Composed(&program_->Form1);
    QCOMPARE(NotOpaque(main), 0);
    // Finds the drawing area inside the picture of the whole window, so the outline is checked in
    // the same pixels that were tested for opacity.
    const QRect area(Image("Image1")->mapTo(&program_->Form1, QPoint(0, 0)),
                     QSize(kSurfaceWidth, kSurfaceHeight));
    QVERIFY(ShowsOutline(main.copy(area), outlines::kTriangle, 0x804000));
    AboutItem()->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&program_->Form4));
    QCOMPARE(NotOpaque(Composed(&program_->Form4)), 0);
    // A plain background would be opaque as well, so the picture must also have been decoded.
    QVERIFY(Find<ImageControl>(&program_->Form4, "Image1")->JpegDecoded());
  }

  void aboutWindowIsMadeHiddenAndDecodesItsPictureWhenShown() {
    TForm4& about = program_->Form4;
    auto* picture = Find<ImageControl>(&about, "Image1");
    // These checks must come before the first trigger: the window exists from the start, but its
    // picture is decoded only once it is shown.
    QVERIFY(!about.isVisible());
    QVERIFY(!picture->JpegDecoded());
    QVERIFY(about.parentWidget() == nullptr);  // a window of its own
    QCOMPARE(about.windowTitle(), QStringLiteral("O programe..."));
    QCOMPARE(about.frameGeometry().size(), QSize(519, 299));
    // The loop compares the corner exactly and the width through GrowthAllowed. A null text means
    // the wording is not compared, only that it is not empty.
    const struct {
      const char* name;
      QRect geometry;
      int pixelSize;
      bool bold;
      const char* text;
    } labels[] = {{"Label1", {48, 40, 108, 18}, 15, false, "Autor programu:"},
                  {"Label2", {48, 72, 160, 34}, 28, false, nullptr},
                  {"Label3", {48, 120, 27, 16}, 13, true, nullptr},
                  {"Label4", {48, 160, 48, 13}, 11, false, "Verzia 1.0"}};
    for (const auto& l : labels) {
      auto* label = Find<QLabel>(&about, l.name);
      QCOMPARE(label->pos(), l.geometry.topLeft());
      QVERIFY2(fonts::GrowthAllowed(label->width() - l.geometry.width()), l.name);
      QCOMPARE(label->font().family(), QStringLiteral("Tahoma"));
      QVERIFY2(fonts::ExpectedFace(label->font()), qPrintable(QFontInfo(label->font()).family()));
      QCOMPARE(label->font().pixelSize(), l.pixelSize);
      QCOMPARE(label->font().bold(), l.bold);
      if (l.text != nullptr) QCOMPARE(label->text(), QString::fromLatin1(l.text));
      QVERIFY(!label->text().isEmpty());
      // right() is the last inked column, counted from 0, so it must be below the width or the
      // final letter would be cut off.
      QVERIFY2(label->fontMetrics().tightBoundingRect(label->text()).right() < label->width(),
               l.name);
      QVERIFY2(Shown(label) == fonts::CaptionAsDesigned(label), l.name);
      QVERIFY2(fonts::CaptionInside(label), l.name);
      // A label may be wider than designed, so it is checked against its direct siblings. It is
      // skipped itself, since it always intersects its own rectangle.
      for (auto* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(other == label || !other->geometry().intersects(label->geometry()),
                 qPrintable(QStringLiteral("%1 reaches %2").arg(l.name, other->objectName())));
    }
    QCOMPARE(Find<QLabel>(&about, "Label3")->text().size(), 4);
    QCOMPARE(picture->geometry(), QRect(264, 32, 217, 217));

    // Triggered twice in a row to show that the second call brings up the same window; the count
    // of visible TForm4 windows below must stay at 1.
    AboutItem()->trigger();
    AboutItem()->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QVERIFY(QTest::qWaitFor([&] { return picture->JpegDecoded(); }));
    int shownAbouts = 0;
    for (auto* window : QApplication::topLevelWidgets())
      shownAbouts += qobject_cast<TForm4*>(window) != nullptr && window->isVisible();
    QCOMPARE(shownAbouts, 1);
    // The picture fills its control: it is not the plain background.
    const QImage shown = Shown(picture);
    // Takes the corner pixel as a sample of a plain background. An empty control would give all
    // 217 * 217 = 47089 pixels that colour; the limit is 23544.
    QVERIFY(Count(shown, At(shown, 0, 0)) < 217 * 217 / 2);
  }

  void aboutWindowClosesToHiddenAndShowsTheSameAgain() {
    TForm4& about = program_->Form4;
    AboutItem()->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QImage before = about.grab().toImage();
    // Closing must only hide the window: the reference is used again below, and the second showing
    // must match the first pixel for pixel.
    QVERIFY(about.close());
    QVERIFY(!about.isVisible());
    AboutItem()->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.grab().toImage(), before);
  }

  // The icons the windows give the desktop: the main window's at every size the build renders
  // (the caption takes the 32 x 32, in true colour), the About window's the 16-colour file icon.
  void windowIcons_data() {
    QTest::addColumn<bool>("main");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QString>("caption");
    QTest::newRow("main") << true << QList<int>{16, 24, 32, 48, 64, 128, 256}
                          << QStringLiteral(":/icons/32x32/velkotvar.png");
    QTest::newRow("about") << false << QList<int>{32} << QStringLiteral(":/velkotvar-16.png");
  }

  void windowIcons() {
    QFETCH(bool, main);
    QFETCH(QList<int>, sizes);
    QFETCH(QString, caption);
    const QIcon icon = main ? program_->Form1.windowIcon() : program_->Form4.windowIcon();
    QList<int> offered;
    for (const QSize size : icon.availableSizes()) {
      // Icons must be square, so one side length can stand for the size in the list.
      QCOMPARE(size.height(), size.width());
      offered << size.width();
    }
    // The order of availableSizes is not relied on. After sorting, a missing, extra or repeated
    // size fails the comparison.
    std::sort(offered.begin(), offered.end());
    QCOMPARE(offered, sizes);
    for (const int size : sizes) {
      // The ratio 1.0 asks for real pixels, so a scaled screen does not change the image size.
      const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
      QCOMPARE(image.size(), QSize(size, size));
      QCOMPARE(NotOpaque(image), 0);
    }
    // Both sides are brought to one format, because QImage comparison should depend on the colours
    // and not on how each image is stored.
    QCOMPARE(icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_RGB32),
             QImage(caption).convertToFormat(QImage::Format_RGB32));
  }

  void closingTheMainWindowEndsTheProgramWithTheAboutWindowOpen() {
    AboutItem()->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&program_->Form4));
    // Both timers belong to this object. When the test returns it is destroyed and the 5 second
    // timer with it, so that timer cannot end a later test's event loop.
    QObject guard;
    // The close has to happen inside exec, hence the delay. Qt's own quit on the last closed
    // window does not apply while the About window is open, so a result of 0 shows that closing
    // the main window ends the program.
    QTimer::singleShot(50, &guard, [this] { program_->Form1.close(); });
    QTimer::singleShot(5000, &guard, [] { QCoreApplication::exit(1); });  // must not get here
    QCOMPARE(QApplication::exec(), 0);
  }
};

// Creates the QApplication before the test object and runs its private slots. The include after it
// is needed because a Q_OBJECT class defined in a .cpp file gets its meta-object code from the
// generated .moc file.
QTEST_MAIN(PaletteAndAboutTest)
#include "PaletteAndAboutTest.moc"
