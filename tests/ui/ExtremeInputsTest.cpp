#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <vector>

#include "DialogAnswerer.h"
#include "MainWindowDriver.h"
#include "Outlines.h"
#include "Pixels.h"
#include "platform/qt/Application.h"
#include "platform/qt/ImageControl.h"
#include "platform/qt/WindowTimer.h"
#include "tests/support/Polygons.h"
#include "tests/support/ProcessMemory.h"
#include "ui/velkotvar.h"

using velkotvar::platform::ImageControl;
using velkotvar::platform::WindowTimer;

using namespace pixels;

namespace {

constexpr int kSurfacePixels =
    velkotvar::support::kSurfaceWidth * velkotvar::support::kSurfaceHeight;

QString ConvertMessage(const QString& text) {
  return "'" + text + "' is not a valid integer value.";
}

// How long the window's tick handler took, each tick: from the delivery of the last timer event,
// which is the tick's, to a slot that Qt calls after the window's own.
class TickCosts : public QObject {
 public:
  explicit TickCosts(WindowTimer* timer) {
    QCoreApplication::instance()->installEventFilter(this);
    connect(timer, &WindowTimer::Timer, this, [this] { last_ = sinceTimerEvent_.nsecsElapsed(); });
  }
  ~TickCosts() override { QCoreApplication::instance()->removeEventFilter(this); }
  qint64 Last() const { return last_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Timer && qobject_cast<QTimer*>(watched) != nullptr)
      sinceTimerEvent_.start();
    return false;
  }

 private:
  QElapsedTimer sinceTimerEvent_;
  qint64 last_ = 0;
};

double Ratio(qint64 numerator, qint64 denominator) {
  return static_cast<double>(numerator) / static_cast<double>(std::max<qint64>(denominator, 1));
}

double Median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace

class ExtremeInputsTest : public QObject, MainWindowDriver {
  Q_OBJECT

 private:
  // Rotation started with the initial texts and running at its speed.
  bool StartRotating(QSignalSpy& ticks) {
    Click("Button1");
    Click("Button2");
    return WaitTicks(ticks, 2, 3000);
  }

 private slots:
  void initTestCase() { velkotvar::platform::InitApplication(); }
  void init() { QVERIFY(Open()); }
  void cleanup() { form_.reset(); }

  // Every edge lies two thousand million pixels away: the surface is cleared, the turn goes on,
  // and the clipped lines cost about what an outline across the whole surface costs, drawn or
  // turned. The two take turns, so that load on the machine falls on both alike; lines walked
  // whole would cost a million times more.
  void largestRadiusDrawsAndRotatesFast() {
    Click("Button1");
    QVERIFY(Count(Surface(), kBlack) > 0);
    SetInputs("1", "10", "2147483647", "3");
    DialogAnswerer answerer;
    const auto drawingTime = [&](const char* radius) {
      Edit("Edit2")->setText(radius);
      QElapsedTimer clock;
      clock.start();
      Click("Button1");
      return clock.nsecsElapsed();
    };
    std::vector<double> ratios;
    for (int i = 0; i < 21; ++i) {
      const qint64 across = drawingTime("240");
      ratios.push_back(Ratio(drawingTime("2147483647"), across));
    }
    QVERIFY2(Median(ratios) < 10, qPrintable(QString::number(Median(ratios))));
    QCOMPARE(State().Radius, 2147483647);
    QCOMPARE(Count(Surface(), kWhite), kSurfacePixels);

    QSignalSpy ticks(Timer(), &WindowTimer::Timer);
    TickCosts costs(Timer());
    Click("Button2");
    QVERIFY(WaitTicks(ticks, 1, 3000));
    const auto turningTime = [&](const char* radius) {
      Edit("Edit2")->setText(radius);
      Click("Button1");
      static_cast<void>(WaitTicks(ticks, static_cast<int>(ticks.count()) + 2, 3000));
      return costs.Last();
    };
    ratios.clear();
    for (int i = 0; i < 11; ++i) {
      const qint64 across = turningTime("240");
      ratios.push_back(Ratio(turningTime("2147483647"), across));
    }
    QVERIFY2(Median(ratios) < 10, qPrintable(QString::number(Median(ratios))));
    QVERIFY(WaitTicks(ticks, static_cast<int>(ticks.count()) + 20, 3000));
    Click("Button3");
    QCOMPARE(State().RotationCount, 1 + ticks.count());
    QCOMPARE(Count(Surface(), kWhite), kSurfacePixels);
    QVERIFY(answerer.Boxes().empty());
  }

  // A million sides of a 100-pixel circle: a closed ring, drawn and turned.
  void millionSidesDrawAClosedCircle() {
    SetInputs("1", "10", "100", "1000000");
    DialogAnswerer answerer;
    Click("Button1");
    QSignalSpy ticks(Timer(), &WindowTimer::Timer);
    Click("Button2");
    QVERIFY(WaitTicks(ticks, 3, 5000));
    Click("Button3");
    QCOMPARE(State().SideCount, 1000000);
    QCOMPARE(State().Vertices.size(), 1000000u);
    QVERIFY(answerer.Boxes().empty());

    const QImage surface = Surface();
    const double centreX = 250, centreY = 231;
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x) {
        const QRgb c = At(surface, x, y);
        if (c == kWhite) continue;
        QCOMPARE(c, kBlack);
        const double distance = std::hypot(x - centreX, y - centreY);
        QVERIFY2(std::abs(distance - 100) < 1.5, qPrintable(QString("%1,%2").arg(x).arg(y)));
      }
    // No gap: every ray from the centre meets the ring.
    for (int step = 0; step < 3600; ++step) {
      const double angle = step * 2 * std::numbers::pi / 3600;
      bool met = false;
      for (double r = 98.5; r <= 101.5 && !met; r += 0.25)
        met = At(surface, static_cast<int>(std::lround(centreX + r * std::sin(angle))),
                 static_cast<int>(std::lround(centreY + r * std::cos(angle)))) == kBlack;
      QVERIFY2(met, qPrintable(QString::number(step)));
    }
  }

  void hexadecimalInEveryBox_data() {
    QTest::addColumn<QStringList>("inputs");  // angle, speed, radius, sides
    QTest::newRow("dollar") << QStringList{"$2D", "$A", "$64", "$4"};
    QTest::newRow("x and 0x") << QStringList{"x2d", "0xa", "X64", "0X4"};
    QTest::newRow("signs, blanks, zeros")
        << QStringList{"-$FFFFFFD3", "+$0000000A", "   $64", "$00000004"};
  }

  // 45 degrees, 10 ms, radius 100, 4 sides: the first turned outline is the square on its corner.
  void hexadecimalInEveryBox() {
    QFETCH(QStringList, inputs);
    SetInputs(inputs[0], inputs[1], inputs[2], inputs[3]);
    DialogAnswerer answerer;
    Click("Button1");
    QVERIFY(ShowsOutline(Surface(), outlines::kLargeSquare, kBlack));
    QSignalSpy ticks(Timer(), &WindowTimer::Timer);
    Click("Button2");
    QVERIFY(WaitTicks(ticks, 1, 3000));
    Click("Button3");
    QVERIFY(answerer.Boxes().empty());
    QCOMPARE(State().RotationSpeed, 10);
    QVERIFY(ShowsOutline(Surface(), outlines::kLargeSquareTurnedBy45, kBlack));
  }

  void longTexts_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");  // 0: not an integer
    const QString blanks(9998, ' ');
    const QString zeros(9997, '0');
    QTest::newRow("angle, blanks") << "Edit1" << blanks + "45" << 45;
    QTest::newRow("speed, zeros") << "Edit4" << zeros + "250" << 250;
    QTest::newRow("radius, blanks and sign") << "Edit2" << QString(9996, ' ') + "+100" << 100;
    QTest::newRow("sides, hexadecimal zeros") << "Edit3"
                                              << "$" + QString(9998, '0') + "6" << 6;
    for (const char* box : {"Edit1", "Edit4", "Edit2", "Edit3"})
      QTest::newRow(qPrintable(QString(box) + ", digits")) << box << QString(10000, '7') << 0;
    // Past the 32,767 characters Qt's edit boxes keep by default.
    QTest::newRow("sides, 40,000 characters") << "Edit3" << QString(39999, ' ') + "5" << 5;
  }

  void longTexts() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, value);
    auto* edit = Edit(qPrintable(box));
    edit->setText(text);
    QCOMPARE(edit->text().size(), text.size());
    DialogAnswerer answerer;
    Click("Button1");
    if (value == 0) {
      QCOMPARE(answerer.Texts(), QStringList{ConvertMessage(text)});
      QVERIFY(answerer.Boxes().front().stopIcon);
      // Wrapped at the screen's width, the long word broken rather than cut off, and scrolled
      // where taller than the screen: the box and its button stay on it.
      QVERIFY(answerer.Boxes().front().fitsScreen);
      const double ink = answerer.Boxes().front().inkShown;
      QVERIFY2(std::abs(ink - 1) < 0.03, qPrintable(QString::number(ink)));
      QCOMPARE(EnabledStates(), QStringLiteral("000"));
      QCOMPARE(Count(Surface(), kWhite), kSurfacePixels);
      return;
    }
    QVERIFY(answerer.Boxes().empty());
    const auto& s = State();
    const QMap<QString, std::int32_t> fields{{"Edit1", s.RotationAngle},
                                             {"Edit4", s.RotationSpeed},
                                             {"Edit2", s.Radius},
                                             {"Edit3", s.SideCount}};
    QCOMPARE(fields[box], value);
    QCOMPARE(EnabledStates(), QStringLiteral("100"));
  }

  void nonAsciiText_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("angle, Slovak") << "Edit1" << QString::fromUtf8("štyridsaťpäť");
    QTest::newRow("speed, Arabic-Indic digits") << "Edit4" << QString::fromUtf8("١٠");
    QTest::newRow("radius, full-width digits") << "Edit2" << QString::fromUtf8("２０");
    QTest::newRow("radius, no-break space") << "Edit2" << QString::fromUtf8("\u00A020");
    QTest::newRow("sides, outside the BMP") << "Edit3" << QString::fromUtf8("3\U0001F53A");
    QTest::newRow("sides, combining mark") << "Edit3" << QString::fromUtf8("3\u0301");
  }

  // The error names the text whole, in its own characters.
  void nonAsciiText() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    Edit(qPrintable(box))->setText(text);
    DialogAnswerer answerer;
    Click("Button1");
    QCOMPARE(answerer.Texts(), QStringList{ConvertMessage(text)});
    QCOMPARE(EnabledStates(), QStringLiteral("000"));
  }

  // A pasted text may hold a NUL; the message must not end there.
  void pastedNulIsNamedWhole() {
    const QString text = QString("2") + QChar(0) + "0";
    QGuiApplication::clipboard()->setText(text);
    auto* edit = Edit("Edit2");
    edit->selectAll();
    edit->paste();
    QCOMPARE(edit->text(), text);
    DialogAnswerer answerer;
    Click("Button1");
    QCOMPARE(answerer.Texts(), QStringList{ConvertMessage(text)});
  }

  // One box for the static outline and one for the first failing tick, which stops the rotation;
  // no tick advances the turn, and the window goes on working.
  void failingVertexComputationWhileRotating() {
    const QString message = "Range check error.";
    QSignalSpy ticks(Timer(), &WindowTimer::Timer);
    QVERIFY(StartRotating(ticks));
    Edit("Edit3")->setText("268435456");
    std::int64_t countAtFirstBox = -1;
    DialogAnswerer answerer(
        [&](const DialogAnswerer::Seen&) {
          if (countAtFirstBox < 0) countAtFirstBox = State().RotationCount;
        },
        100);
    Click("Button1");
    QVERIFY(QTest::qWaitFor([&] { return answerer.Boxes().size() == 2 && !Timer()->Enabled(); }));
    QCOMPARE(answerer.Texts(), QStringList({message, message}));
    for (const auto& box : answerer.Boxes()) QVERIFY(box.stopIcon);
    QCOMPARE(EnabledStates(), QStringLiteral("110"));
    QCOMPARE(State().RotationCount, countAtFirstBox);

    Edit("Edit3")->setText("4");
    Click("Button1");
    QVERIFY(ShowsOutline(Surface(), outlines::kSquare, kBlack));
    const int before = static_cast<int>(ticks.count());
    Click("Button2");
    QVERIFY(WaitTicks(ticks, before + 3, 3000));
    Click("Button3");
    QCOMPARE(answerer.Boxes().size(), 2u);
    QCOMPARE(State().RotationCount, countAtFirstBox + (ticks.count() - before));
  }

  // The most sides there can be, in 64 MB more than the window maps: no vertex array, so no
  // "Out of memory", and the ring is drawn and turns.
  void mostSidesRotateInLittleMemory() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer's shadow memory does not fit under an address space cap");
#endif
    SetInputs("1", "10", "200", "268435455");
    DialogAnswerer answerer;
    QSignalSpy ticks(Timer(), &WindowTimer::Timer);
    {
      const auto ceiling = velkotvar::support::MemoryCeiling::AboveNow(std::int64_t{64} << 20);
      Click("Button1");
      Click("Button2");
      QVERIFY(WaitTicks(ticks, 3, 5000));
      Click("Button3");
      QVERIFY(ceiling.Kept());
    }
    QVERIFY(answerer.Boxes().empty());
    QCOMPARE(State().Vertices.size(), 268435455u);
    QCOMPARE(State().RotationCount, 1 + ticks.count());
    const QImage surface = Surface();
    int ring = 0;
    for (int y = 0; y < surface.height(); ++y) {
      for (int x = 0; x < surface.width(); ++x) {
        if (At(surface, x, y) == kWhite) continue;
        ++ring;
        QVERIFY2(std::abs(std::hypot(x - 250.0, y - 231.0) - 200) < 1.5,
                 qPrintable(QString("%1,%2").arg(x).arg(y)));
      }
    }
    QVERIFY2(ring > 1000, qPrintable(QString::number(ring)));
  }
};

QTEST_MAIN(ExtremeInputsTest)
#include "ExtremeInputsTest.moc"
