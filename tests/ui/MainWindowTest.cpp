#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>

#include "DialogAnswerer.h"
#include "Fonts.h"
#include "MainWindowDriver.h"
#include "Outlines.h"
#include "Pixels.h"
#include "outline/Outline.h"
#include "platform/qt/Application.h"
#include "platform/qt/ApplicationTitle.h"
#include "platform/qt/ImageControl.h"
#include "platform/qt/WindowTimer.h"
#include "tests/support/Polygons.h"
#include "ui/velkotvar.h"

using velkotvar::support::kSurfaceHeight;
using velkotvar::support::kSurfaceWidth;

using velkotvar::platform::ImageControl;
using velkotvar::platform::WindowTimer;

using namespace pixels;

// The state's outline stroked with the surface's pen on a new, all white bitmap.
QImage FreshOutline(const velkotvar::platform::Canvas& surface,
                    const velkotvar::PolygonState& state) {
  velkotvar::platform::Canvas fresh(surface.Width(), surface.Height());
  fresh.SetPenColor(surface.PenColor());
  fresh.SetPenWidth(surface.PenWidth());
  velkotvar::StrokeOutline(fresh, state.Vertices);
  return QImage(reinterpret_cast<const uchar*>(fresh.Bits()), fresh.Width(), fresh.Height(),
                fresh.Width() * 4, QImage::Format_RGB32)
      .copy();
}

// The regions of the paint events a widget receives.
class PaintRegions : public QObject {
 public:
  explicit PaintRegions(QWidget* widget) { widget->installEventFilter(this); }
  const QList<QRegion>& Seen() const { return seen_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) seen_ << static_cast<QPaintEvent*>(event)->region();
    return false;
  }

 private:
  QList<QRegion> seen_;
};

class MainWindowTest : public QObject, MainWindowDriver {
  Q_OBJECT

 private slots:
  void initTestCase() { velkotvar::platform::InitApplication(); }
  void init() { QVERIFY(Open()); }
  void cleanup() { form_.reset(); }

  void layoutMatchesTheWindowDescription_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    const struct {
      const char* name;
      QRect geometry;
      const char* text;
    } rows[] = {
        {"Label1", {48, 16, 97, 13}, "Zadaj  uhol otacania"},
        {"Label2", {104, 80, 38, 13}, "Polomer"},
        {"Label3", {104, 120, 37, 13}, "Zadaj N"},
        {"Image1", {248, 24, kSurfaceWidth, kSurfaceHeight}, ""},
        {"Image2", {8, 40, 33, 225}, ""},
        {"Image3", {8, 320, 41, 41}, ""},
        {"Label4", {8, 296, 54, 13}, "Farba ciary"},
        {"Label5", {88, 296, 60, 13}, "Hrubka ciary"},
        {"Label6", {56, 48, 90, 13}, "Rychlost rotovania"},
        {"Label7", {16, 384, 30, 13}, "Stred:"},
        {"Edit1", {152, 8, 89, 21}, "1"},
        {"Edit2", {152, 72, 89, 21}, "20"},
        {"Edit3", {152, 112, 89, 21}, "3"},
        {"Button1", {152, 161, 89, 31}, "Spracuj udaje"},
        {"Button2", {152, 208, 89, 28}, "Rotuj"},
        {"Button3", {152, 256, 89, 33}, "Ukonci rotaciu"},
        {"TrackBar1", {80, 320, 89, 33}, ""},
        {"Edit4", {152, 40, 89, 21}, "10"},
    };
    for (const auto& row : rows)
      QTest::newRow(row.name) << row.name << row.geometry << QString::fromLatin1(row.text);
  }

  void layoutMatchesTheWindowDescription() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    auto* widget = form_->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QVERIFY(widget->isVisible());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      QCOMPARE(label->text(), text);
      // A label keeps its place, and its size with Tahoma; a stand-in face may make it grow to
      // show its caption whole, without reaching any other control.
      QCOMPARE(label->pos(), geometry.topLeft());
      QVERIFY2(fonts::GrowthAllowed(label->width() - geometry.width()),
               qPrintable(QString::number(label->width())));
      QVERIFY(label->height() >= geometry.height());
      const QRect ink = label->fontMetrics().tightBoundingRect(text);
      QVERIFY2(ink.right() < label->width(), qPrintable(QString::number(ink.right())));
      QCOMPARE(Shown(label), fonts::CaptionAsDesigned(label));
      QVERIFY(fonts::CaptionInside(label));
      for (auto* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(other == label || !other->geometry().intersects(label->geometry()),
                 qPrintable(other->objectName()));
    } else {
      QCOMPARE(widget->geometry(), geometry);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) QCOMPARE(edit->text(), text);
    if (auto* button = qobject_cast<QPushButton*>(widget)) QCOMPARE(button->text(), text);
    QCOMPARE(widget->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(widget->font().pixelSize(), 11);
    QVERIFY2(fonts::ExpectedFace(widget->font()), qPrintable(QFontInfo(widget->font()).family()));
  }

  void startState() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Velkotvar"));
    QCOMPARE(form_->frameGeometry().size(), QSize(767, 624));
    QCOMPARE(EnabledStates(), QStringLiteral("000"));
    QVERIFY(Button("Button1")->isEnabled());
    QCOMPARE(Timer()->Interval(), 1000);
    auto* slider = Find<QSlider>("TrackBar1");
    QCOMPARE(slider->value(), 1);
    QCOMPARE(slider->minimum(), 1);
    QCOMPARE(slider->maximum(), 6);
    QCOMPARE(Readout(), QString());
    const QImage surface = Surface();
    QCOMPARE(surface.size(), QSize(kSurfaceWidth, kSurfaceHeight));
    QCOMPARE(Count(surface, kWhite), kSurfaceWidth * kSurfaceHeight);
    QCOMPARE(Count(Shown(Find<ImageControl>("Image3")), kBlack), 41 * 41);
  }

  // A larger window shows more background: the drawing stays where the window description puts
  // it, and nothing paints into the new room.
  void largerWindowShowsMoreBackground() {
    form_->resize(1100, 900);
    Click("Button1");
    QWidget* client = form_->centralWidget();
    const QImage shown = Shown(client);
    QVERIFY(shown.width() > 1000 && shown.height() > 800);
    QVERIFY(ShowsOutline(shown.copy(248, 24, kSurfaceWidth, kSurfaceHeight), outlines::kTriangle,
                         kBlack));
    const QRgb background = client->palette().color(QPalette::Window).rgb() & 0xFFFFFF;
    for (const QRect room : {QRect(737, 0, shown.width() - 737, shown.height()),
                             QRect(0, 505, shown.width(), shown.height() - 505)})
      QCOMPARE(Count(shown.copy(room), background), room.width() * room.height());
  }

  // No button is a default one: Return presses nothing, in a box or on a button; Space presses
  // the button it is on.
  void onlySpacePressesAButton_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("presses");
    QTest::newRow("Return in a box") << "Edit3" << int(Qt::Key_Return) << false;
    QTest::newRow("Enter in a box") << "Edit1" << int(Qt::Key_Enter) << false;
    QTest::newRow("Return on the button") << "Button1" << int(Qt::Key_Return) << false;
    QTest::newRow("Enter on the button") << "Button1" << int(Qt::Key_Enter) << false;
    QTest::newRow("Space on the button") << "Button1" << int(Qt::Key_Space) << true;
  }
  void onlySpacePressesAButton() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(bool, presses);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    auto* focused = Find<QWidget>(qPrintable(control));
    focused->setFocus();
    QTest::keyClick(focused, static_cast<Qt::Key>(key));
    QCOMPARE(Readout(), presses ? QStringLiteral("X: 250 Y: 250") : QString());
    QCOMPARE(Count(Surface(), kWhite) < kSurfaceWidth * kSurfaceHeight, presses);
  }

  void tabOrderLeavesTheSpeedBoxForLast() {
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    Edit("Edit1")->setFocus();
    QStringList order;
    for (int i = 0; i < 8; ++i) {
      order << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Rotuj and Ukonci rotaciu are disabled at start, so Tab passes over them.
    QCOMPARE(order, QStringList({"Edit1", "Edit2", "Edit3", "Button1", "TrackBar1", "Edit4",
                                 "Edit1", "Edit2"}));
  }

  void firstDrawShowsTheTriangleAndReadout() {
    Click("Button1");
    QCOMPARE(Readout(), QStringLiteral("X: 250 Y: 250"));
    QCOMPARE(EnabledStates(), QStringLiteral("100"));
    QVERIFY(ShowsOutline(Surface(), outlines::kTriangle, kBlack));
  }

  // Repaints cover only the outlines' bounds: the screen must still match the surface.
  void screenKeepsNoTraceOfEarlierOutlines() {
    auto* image = Find<ImageControl>("Image1");
    SetInputs("7", "10", "200", "5");
    Click("Button1");
    QCOMPARE(OnScreen(image), Surface());
    Edit("Edit2")->setText("20");
    Click("Button1");
    QCOMPARE(OnScreen(image), Surface());
    QVERIFY(ShowsOutline(OnScreen(image),
                         {{250, 251}, {269, 237}, {262, 215}, {238, 215}, {231, 237}}, kBlack));
    QSignalSpy ticks(Timer(), &WindowTimer::Timer);
    Click("Button2");
    QVERIFY(WaitTicks(ticks, 1, 3000));
    Edit("Edit2")->setText("2000000000");
    Click("Button1");
    QVERIFY(WaitTicks(ticks, 4, 3000));
    Edit("Edit2")->setText("30");
    Click("Button1");
    QVERIFY(WaitTicks(ticks, 7, 3000));
    Click("Button3");
    QCOMPARE(OnScreen(image), Surface());
  }

  // Every paint clears only what the outline before it drew and shows only what changed: after
  // every tick and every "Spracuj udaje", the surface must be the new outline stroked on white
  // and the screen must show exactly the surface, whatever changed in between.
  void screenShowsTheFreshOutlineAfterEveryChange_data() {
    QTest::addColumn<QString>("radius");
    QTest::addColumn<QString>("sides");
    QTest::addColumn<QPoint>("centre");  // a click on the surface; (-1, -1): none
    QTest::addColumn<int>("width");      // of the pen at the start
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("changedRadius");  // for "process"
    // Through a painter, not copied into the window's buffer: as on a platform whose buffer is no
    // plain image.
    QTest::addColumn<bool>("painter");
    const QPoint none(-1, -1);
    struct Row {
      const char* name;
      const char* radius;
      const char* sides;
      QPoint centre;
      int width;
      const char* change;
      const char* changedRadius;
    };
    const Row rows[] = {
        {"colour", "200", "5", none, 1, "colour", ""},
        {"wider", "200", "7", none, 1, "wider", ""},
        {"narrower", "150", "1000", none, 6, "narrower", ""},
        {"process while rotating", "200", "9", none, 3, "process", "60"},
        {"partly outside", "200", "6", QPoint(20, 30), 6, "colour", ""},
        {"partly outside, narrower", "300", "1000", QPoint(480, 470), 6, "narrower", ""},
        // A square of radius 1,000 about the middle has its sides 707 pixels away from it.
        {"wholly outside, then in", "1000", "4", none, 4, "process", "100"},
        {"in, then wholly outside", "100", "4", none, 5, "process", "1000"},
        {"radius 2,000,000,000, then in", "2000000000", "3", none, 2, "process", "100"},
    };
    for (const bool painter : {false, true}) {
      for (const Row& r : rows) {
        const QByteArray name = QByteArray(r.name) + (painter ? ", through a painter" : "");
        QTest::newRow(name.constData())
            << QString(r.radius) << QString(r.sides) << r.centre << r.width << QString(r.change)
            << QString(r.changedRadius) << painter;
      }
    }
  }

  void screenShowsTheFreshOutlineAfterEveryChange() {
    QFETCH(QString, radius);
    QFETCH(QString, sides);
    QFETCH(QPoint, centre);
    QFETCH(int, width);
    QFETCH(QString, change);
    QFETCH(QString, changedRadius);
    QFETCH(bool, painter);
    auto* image = Find<ImageControl>("Image1");
    image->SetCopyToWindowBuffer(!painter);
    auto* slider = Find<QSlider>("TrackBar1");
    slider->setSliderPosition(width);
    slider->triggerAction(QAbstractSlider::SliderMove);
    QCOMPARE(image->Canvas().PenWidth(), width);
    SetInputs("7", "10", radius, sides);
    if (centre.x() >= 0) QTest::mouseClick(image, Qt::LeftButton, {}, centre);
    QStringList faults;
    int checks = 0;
    const auto check = [&](const char* when) {
      ++checks;
      const QImage surface = Surface();
      if (surface != FreshOutline(image->Canvas(), State()))
        faults << QStringLiteral("surface %1").arg(when);
      if (OnScreen(image) != surface) faults << QStringLiteral("screen %1").arg(when);
    };
    Click("Button1");
    check("after the first outline");
    QSignalSpy ticks(Timer(), &WindowTimer::Timer);
    // Connected after the window's own handler: runs once the tick has painted.
    connect(Timer(), &WindowTimer::Timer, image, [&] { check("after a tick"); });
    Click("Button2");
    QVERIFY(WaitTicks(ticks, 3, 3000));
    if (change == "colour") {
      QTest::mouseClick(Find<ImageControl>("Image2"), Qt::LeftButton, {}, QPoint(28, 184));
      QCOMPARE(image->Canvas().PenColor(), 0xFF0000u);
    } else if (change == "wider" || change == "narrower") {
      slider->triggerAction(change == "wider" ? QAbstractSlider::SliderToMaximum
                                              : QAbstractSlider::SliderToMinimum);
      QCOMPARE(image->Canvas().PenWidth(), change == "wider" ? 6 : 1);
    } else {
      Edit("Edit2")->setText(changedRadius);
      Click("Button1");
      check("after processing while rotating");
      QCOMPARE(State().Radius, changedRadius.toInt());
    }
    QVERIFY(WaitTicks(ticks, 6, 3000));
    Click("Button3");
    check("after the rotation");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    QVERIFY(checks >= 8);
  }

  // A tick hands the window system only the strips around the old and the new outline, not their
  // bounding boxes: the middle of a many-sided polygon is never repainted.
  void ticksRepaintOnlyAroundTheOutline() {
    auto* image = Find<ImageControl>("Image1");
    SetInputs("1", "10", "200", "1000");
    Click("Button1");
    QSignalSpy ticks(Timer(), &WindowTimer::Timer);
    PaintRegions regions(image);
    Click("Button2");
    QVERIFY(WaitTicks(ticks, 4, 3000));
    Click("Button3");
    QVERIFY(regions.Seen().size() >= 4);
    const QPoint middle(250, kSurfaceHeight - 250);
    for (const QRegion& region : regions.Seen()) {
      QVERIFY(!region.isEmpty());
      QVERIFY(!region.contains(middle));
      // Yet the whole outline: its lowest and its rightmost points.
      QVERIFY(region.contains(QPoint(250, kSurfaceHeight - 50)));
      QVERIFY(region.contains(QPoint(450, kSurfaceHeight - 250)));
    }
  }

  void clickMovesTheCentreOnlyOnTheNextPaint() {
    Click("Button1");
    const QImage before = Surface();
    QTest::mouseClick(Find<ImageControl>("Image1"), Qt::RightButton, {}, QPoint(100, 81));
    QCOMPARE(Surface(), before);
    QCOMPARE(Readout(), QStringLiteral("X: 250 Y: 250"));
    Edit("Edit3")->setText("4");
    Click("Button1");
    QCOMPARE(Readout(), QStringLiteral("X: 100 Y: 400"));
    QVERIFY(ShowsOutline(Surface(), outlines::kSquareAt100And81, kBlack));
  }

  // At a fractional screen scale a press lands between logical pixels; every device pixel of the
  // drawing area, the last ones too, must set a centre on it.
  void fractionalPressesSetTheCentreOfThePixelTheyFallOn_data() {
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("readout");
    QTest::newRow("last column and row") << QPointF(488.67, 480.67) << "X: 488 Y: 1";
    QTest::newRow("first column and row") << QPointF(0.33, 0.33) << "X: 0 Y: 481";
    QTest::newRow("just past a half") << QPointF(100.5, 80.5) << "X: 100 Y: 401";
  }
  void fractionalPressesSetTheCentreOfThePixelTheyFallOn() {
    QFETCH(QPointF, at);
    QFETCH(QString, readout);
    auto* image = Find<ImageControl>("Image1");
    QMouseEvent press(QEvent::MouseButtonPress, at, image->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(image, &press);
    Click("Button1");
    QCOMPARE(Readout(), readout);
  }

  void clampMessages_data() {
    QTest::addColumn<QStringList>("inputs");  // angle, speed, radius, sides
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("readout");
    QTest::newRow("initial") << QStringList{"1", "10", "20", "3"} << QStringList{} << "";
    QTest::newRow("all low")
        << QStringList{"0", "5", "5", "0"}
        << QStringList{"Uhol otacania musi byt vetcsi ako 0, uhol bol nastaveny na 1",
                       "Rychlost otacania musi byt vetcsia ako 10, rychlost bola nastavena na 10",
                       "Polomer musi byt vetcsi ako 20, polomer je nastaveny na 20",
                       "Pocet stran Velkotvara musi byt vetcsi ako 3, pocet stran N je nastaveny "
                       "na 3"}
        << "";
    QTest::newRow("angle high")
        << QStringList{"361", "10", "20", "3"}
        << QStringList{"Uhol otacania musi byt mensi ako 361, uhol bol nastaveny na 360"} << "";
  }

  void clampMessages() {
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, messages);
    SetInputs(inputs[0], inputs[1], inputs[2], inputs[3]);
    // Nothing is redrawn while a message is open.
    DialogAnswerer answerer([&](const DialogAnswerer::Seen&) {
      QCOMPARE(Count(Surface(), kWhite), kSurfaceWidth * kSurfaceHeight);
    });
    Click("Button1");
    QCOMPARE(answerer.Texts(), messages);
    for (const auto& box : answerer.Boxes()) {
      QCOMPARE(box.title, QString::fromStdString(velkotvar::platform::ApplicationTitle()));
      QVERIFY(!box.stopIcon);
      QCOMPARE(box.buttons, QStringList{"OK"});
      QVERIFY(box.centred);
      QVERIFY2(box.oneLine, qPrintable(box.text));
      QVERIFY2(std::abs(box.inkShown - 1) < 0.03, qPrintable(QString::number(box.inkShown)));
    }
    QCOMPARE(EnabledStates(), QStringLiteral("100"));
    QVERIFY(ShowsOutline(Surface(), outlines::kTriangle, kBlack));
  }

  void clampMessageClosesByKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
  }
  void clampMessageClosesByKey() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    SetInputs("0", "10", "20", "3");
    DialogAnswerer answerer({}, 0, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    Click("Button1");
    QCOMPARE(answerer.Boxes().size(), 1u);
    QVERIFY(Button("Button2")->isEnabled());
  }

  // A box closed twice over (its title bar's button and a key at once) lets the steps go on once:
  // the next message shows, and they wait for it.
  void aBoxClosedTwiceGoesOnOnce() {
    SetInputs("0", "5", "20", "3");
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    auto* first = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(first != nullptr);
    first->done(QDialog::Accepted);
    first->done(QDialog::Rejected);
    auto* second =
        qobject_cast<velkotvar::platform::MessageDialog*>(QApplication::activeModalWidget());
    QVERIFY(second != nullptr && second != first);
    QVERIFY(second->Text().startsWith(QStringLiteral("Rychlost otacania")));
    QVERIFY(!Button("Button2")->isEnabled());
    DialogAnswerer answerer;
    QVERIFY(BoxesClosed());
    QCOMPARE(answerer.Boxes().size(), 1u);
    QCOMPARE(EnabledStates(), QStringLiteral("100"));
  }

  void conversionErrorStopsTheHandler_data() {
    QTest::addColumn<QString>("radius");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << "abc"
                             << "'abc' is not a valid integer value.";
    QTest::newRow("trailing blank") << "20 "
                                    << "'20 ' is not a valid integer value.";
    QTest::newRow("markup stays text") << "<b>20</b>"
                                       << "'<b>20</b>' is not a valid integer value.";
    QTest::newRow("non-ASCII") << QString::fromUtf8("dvadsa\xC5\xA5")
                               << QString::fromUtf8(
                                      "'dvadsa\xC5\xA5' is not a valid integer value.");
  }

  void conversionErrorStopsTheHandler() {
    QFETCH(QString, radius);
    QFETCH(QString, message);
    SetInputs("45", "10", radius, "3");
    DialogAnswerer answerer;
    Click("Button1");
    QCOMPARE(answerer.Texts(), QStringList{message});
    const auto& box = answerer.Boxes().front();
    QVERIFY(box.stopIcon);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QCOMPARE(box.title, QString::fromStdString(velkotvar::platform::ApplicationTitle()));
    // Rotuj stays disabled, nothing is drawn, the angle before the bad text is taken.
    QCOMPARE(EnabledStates(), QStringLiteral("000"));
    QCOMPARE(Count(Surface(), kWhite), kSurfaceWidth * kSurfaceHeight);
    QCOMPARE(Readout(), QString());
    QCOMPARE(form_->State().RotationAngle, 45);
    QCOMPARE(form_->State().Radius, 0);
  }

  void buttonsFollowTheRotationStates() {
    Click("Button1");
    QCOMPARE(EnabledStates(), QStringLiteral("100"));  // ready
    Click("Button2");
    QCOMPARE(EnabledStates(), QStringLiteral("011"));  // rotating
    Click("Button3");
    QCOMPARE(EnabledStates(), QStringLiteral("110"));  // stopped
    Click("Button3");
    QCOMPARE(EnabledStates(), QStringLiteral("110"));
    Click("Button2");
    Click("Button1");  // processing while rotating keeps the timer
    QCOMPARE(EnabledStates(), QStringLiteral("111"));
    Click("Button2");
    QCOMPARE(EnabledStates(), QStringLiteral("011"));
  }

  void ticksComeASecondAfterRotujThenAtTheSpeed() {
    SetInputs("1", "10", "20", "3");
    Click("Button1");
    QSignalSpy ticks(Timer(), &WindowTimer::Timer);
    Click("Button2");
    QCOMPARE(Timer()->Interval(), 1000);
    // Half a second after Rotuj no tick has come yet.
    int ticksAtHalfSecond = -1;
    QTimer::singleShot(500, Qt::PreciseTimer, form_.get(),
                       [&] { ticksAtHalfSecond = static_cast<int>(ticks.count()); });
    QVERIFY(WaitTicks(ticks, 1, 3000));
    QCOMPARE(ticksAtHalfSecond, 0);
    QCOMPARE(Timer()->Interval(), 10);
    // The first turned outline (1 degree) equals the unrotated one.
    QVERIFY(ShowsOutline(Surface(), outlines::kTriangle, kBlack));
    QVERIFY(WaitTicks(ticks, 2, 1000));
    Click("Button3");  // no tick runs between the spy's wake-up and this click
    QVERIFY(ShowsOutline(Surface(), outlines::kTriangleTurnedBy2, kBlack));
    QCOMPARE(form_->State().RotationCount, 3);

    Click("Button2");  // the interval stays at the speed now
    QCOMPARE(Timer()->Interval(), 10);
    QVERIFY(WaitTicks(ticks, 22, 2000));
  }

  void stopAndStartContinueTheTurn() {
    SetInputs("90", "20", "100", "4");
    Click("Button1");
    QSignalSpy ticks(Timer(), &WindowTimer::Timer);
    Click("Button2");
    QVERIFY(WaitTicks(ticks, 1, 3000));
    Click("Button3");
    // 90 degrees: vertex 0 turns from below the centre to its right, the square onto itself.
    QVERIFY(ShowsOutline(Surface(), outlines::kLargeSquare, kBlack));
    Click("Button1");  // the unrotated outline in between
    Click("Button2");
    QVERIFY(WaitTicks(ticks, 2, 3000));
    Click("Button3");
    QCOMPARE(form_->State().RotationCount, 3);  // 180 degrees, not back to the start
    QVERIFY(ShowsOutline(Surface(), outlines::kLargeSquare, kBlack));
  }

  void clampWhileRotatingKeepsTurningBehindTheMessage() {
    SetInputs("1", "10", "20", "3");
    Click("Button1");
    QSignalSpy ticks(Timer(), &WindowTimer::Timer);
    Click("Button2");
    QVERIFY(WaitTicks(ticks, 1, 3000));
    Edit("Edit2")->setText("5");
    std::int64_t countAtOpen = 0;
    bool ticksBehind = false;
    QImage afterClose;
    QString statesAfterClose;
    DialogAnswerer answerer([&](const DialogAnswerer::Seen&) {
      countAtOpen = form_->State().RotationCount;
      QCOMPARE(form_->State().Radius, 20);
      ticksBehind = WaitTicks(ticks, static_cast<int>(ticks.count()) + 6, 3000);
      // Connected after the program's own: sees what closing the message did, before a tick.
      connect(qobject_cast<QDialog*>(QApplication::activeModalWidget()), &QDialog::finished,
              form_.get(), [&] {
                afterClose = Surface();
                statesAfterClose = EnabledStates();
              });
    });
    Click("Button1");
    QCOMPARE(answerer.Boxes().size(), 1u);
    QVERIFY(ticksBehind);
    QVERIFY2(form_->State().RotationCount > countAtOpen + 5,
             qPrintable(QString::number(form_->State().RotationCount - countAtOpen)));
    // Closing the message paints the unrotated outline with the clamped radius.
    QVERIFY(ShowsOutline(afterClose, outlines::kTriangle, kBlack));
    QCOMPARE(statesAfterClose, QStringLiteral("111"));
  }

  void aFailingTickStopsTheRotationWithOneError() {
    Click("Button1");
    QSignalSpy ticks(Timer(), &WindowTimer::Timer);
    Click("Button2");
    Edit("Edit3")->setText("268435456");
    DialogAnswerer answerer({}, 50);
    Click("Button1");  // the static outline fails too, while the rotation is still running
    QVERIFY(QTest::qWaitFor([&] { return ticks.count() == 1 && !Timer()->Enabled(); }, 5000));
    QVERIFY(BoxesClosed());
    QCOMPARE(answerer.Texts(), QStringList({"Range check error.", "Range check error."}));
    QCOMPARE(ticks.count(), 1);
    QCOMPARE(EnabledStates(), QStringLiteral("110"));
    // Usable afterwards.
    Edit("Edit3")->setText("4");
    Click("Button1");
    QVERIFY(ShowsOutline(Surface(), outlines::kSquare, kBlack));
  }

  void koniecEndsTheProgramWhileRotating() {
    Click("Button1");
    Click("Button2");
    // The program ends at once: not one tick comes after Koniec.
    QSignalSpy ticks(Timer(), &WindowTimer::Timer);
    qsizetype ticksAtKoniec = -1;
    QTimer::singleShot(50, form_.get(), [&] {
      ticksAtKoniec = ticks.count();
      Find<QAction>("Koniec1")->trigger();
    });
    QObject guard;
    QTimer::singleShot(5000, &guard, [] { QCoreApplication::exit(1); });  // must not get here
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(ticks.count(), ticksAtKoniec);
    QVERIFY(!form_->isVisible());
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
