#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include <QTemporaryFile>

#include "platform/qt/ApplicationTitle.h"
#include "platform/qt/ImageControl.h"
#include "platform/qt/WindowTimer.h"
#include "platform/qt/WrappedText.h"

using velkotvar::platform::ImageControl;
using velkotvar::platform::WindowTimer;
using velkotvar::platform::WrappedText;

class PlatformQtTest : public QObject {
  Q_OBJECT

 private slots:
  void applicationTitle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/velkotvar"
                           << "velkotvar";
    QTest::newRow("upper case") << "/opt/VELKOTVAR.EXE"
                                << "Velkotvar";
    QTest::newRow("first stop") << "/a.b/Prog.Name.exe"
                                << "Prog";
    QTest::newRow("no folder") << "MyApp"
                               << "Myapp";
    QTest::newRow("leading stop") << "/x/.hidden"
                                  << "";
  }

  void applicationTitle() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(QString::fromStdString(velkotvar::platform::ApplicationTitle(path.toStdString())),
             title);
  }

  // Words stay whole where they fit, a word wider than the line is broken, and nothing of the
  // text is lost. Widths are counted in digits, which are all as wide as each other.
  void wrappedTextBreaksBetweenWordsAndInsideLongOnes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << "12 34" << 5 << QStringList{"12 34"};
    QTest::newRow("between words") << "11 22 33" << 5 << QStringList{"11 22 ", "33"};
    QTest::newRow("inside a long word")
        << "1234567890 12" << 4 << QStringList{"1234", "5678", "90 ", "12"};
    QTest::newRow("long word last") << "12 3456789" << 4 << QStringList{"12 ", "3456", "789"};
  }
  void wrappedTextBreaksBetweenWordsAndInsideLongOnes() {
    QFETCH(QString, text);
    QFETCH(int, digits);
    QFETCH(QStringList, lines);
    WrappedText wrapped(text);
    const int width = qCeil(QFontMetricsF(wrapped.font()).horizontalAdvance(QString(digits, '0')));
    const int height = wrapped.WrapTo(width);
    QCOMPARE(wrapped.Lines(), lines);
    QCOMPARE(wrapped.size(), QSize(width, height));
    QCOMPARE(height, wrapped.WholeLinesWithin(height));
  }

  // A text scrolled in a window shorter than itself shows whole lines only, at least one.
  void wrappedTextCountsWholeLines() {
    WrappedText wrapped(QStringLiteral("1 2 3 4"));
    const int width = qCeil(QFontMetricsF(wrapped.font()).horizontalAdvance(QStringLiteral("0")));
    const int height = wrapped.WrapTo(width);
    QCOMPARE(wrapped.Lines().size(), 4);
    const int line = height / 4;
    QCOMPARE(height % 4, 0);
    QCOMPARE(wrapped.WholeLinesWithin(2 * line + line / 2), 2 * line);
    QCOMPARE(wrapped.WholeLinesWithin(3 * line), 3 * line);
    QCOMPARE(wrapped.WholeLinesWithin(1), line);
    QCOMPARE(wrapped.WholeLinesWithin(10 * line), height);
  }

  // A JPEG that cannot be read is told once, after the window description that set it is done:
  // with libjpeg's words, and the picture shown before stays.
  void imageControlTellsOfABadPicture() {
    QTemporaryFile bad;
    QVERIFY(bad.open());
    bad.write("not a picture at all");
    bad.close();
    ImageControl image;
    QSignalSpy failed(&image, &ImageControl::PictureFailed);
    image.setJpegPicture(QStringLiteral(":/about.jpg"));
    image.setJpegPicture(bad.fileName());
    QCOMPARE(failed.count(), 0);
    QVERIFY(failed.wait(5000));
    QVERIFY2(failed.front().front().toString().startsWith(QStringLiteral("Not a JPEG file")),
             qPrintable(failed.front().front().toString()));
    image.resize(50, 50);
    image.show();
    QVERIFY(QTest::qWaitFor([&] { return image.JpegDecoded(); }));
    QCOMPARE(failed.count(), 1);
  }

  // Setting the same interval again, or enabling a running timer, must not push the next tick
  // back; a new interval re-arms with a full period of it. Periods far longer than the test
  // keep every tick out of the way.
  void timerReArmsOnlyOnChange_data() {
    QTest::addColumn<int>("newInterval");
    QTest::addColumn<bool>("reArms");
    QTest::newRow("same") << 60000 << false;
    QTest::newRow("different") << 90000 << true;
  }

  void timerReArmsOnlyOnChange() {
    QFETCH(int, newInterval);
    QFETCH(bool, reArms);
    WindowTimer timer;
    QCOMPARE(timer.Interval(), 1000);
    timer.SetInterval(60000);
    timer.SetEnabled(true);
    QVERIFY(QTest::qWaitFor([&] { return timer.RemainingTime() < 60000 - 20; }));
    const int before = timer.RemainingTime();
    timer.SetInterval(newInterval);
    timer.SetEnabled(true);
    const int after = timer.RemainingTime();
    QCOMPARE(timer.Interval(), newInterval);
    if (reArms) {
      QVERIFY2(after > 60000, qPrintable(QString::number(after)));
    } else {
      QVERIFY2(after <= before, qPrintable(QStringLiteral("%1 > %2").arg(after).arg(before)));
    }
  }

  // Disabled, the timer drops its pending tick: a timer three periods long fires first. Enabled
  // again, it waits one period of the same interval and ticks on.
  void timerStopsAndStartsAgainWithItsInterval() {
    WindowTimer timer;
    timer.SetInterval(100);
    QSignalSpy ticks(&timer, &WindowTimer::Timer);
    timer.SetEnabled(true);
    QVERIFY(ticks.wait(5000));
    timer.SetEnabled(false);
    QVERIFY(!timer.Enabled());
    QCOMPARE(timer.RemainingTime(), -1);
    QTimer threePeriods;
    threePeriods.setTimerType(Qt::PreciseTimer);
    threePeriods.setSingleShot(true);
    QSignalSpy waited(&threePeriods, &QTimer::timeout);
    threePeriods.start(300);
    QVERIFY(waited.wait(5000));
    QCOMPARE(ticks.count(), 1);

    timer.SetEnabled(true);
    QVERIFY(timer.Enabled());
    QCOMPARE(timer.Interval(), 100);
    qsizetype ticksAtHalfPeriod = -1;
    QTimer::singleShot(50, Qt::PreciseTimer, &timer, [&] { ticksAtHalfPeriod = ticks.count(); });
    QVERIFY(ticks.wait(5000));
    QCOMPARE(ticksAtHalfPeriod, 1);
    QVERIFY(ticks.wait(5000));
    QCOMPARE(ticks.count(), 3);
  }
};

QTEST_MAIN(PlatformQtTest)
#include "PlatformQtTest.moc"
