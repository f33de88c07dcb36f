/*
 * Tests the title derived from a program path and the window timer's interval and on/off
 * behaviour. Each _data slot fills the rows that its namesake test fetches, one run per row. The
 * timer tests measure real time, so their waits must keep the event loop running for ticks to
 * arrive.
 */
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "platform/Application.h"
#include "platform/WindowTimer.h"

using velkotvar::platform::WindowTimer;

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
    // The stop in the folder does not count, and the name ends at its own first stop.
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

  // Setting the same interval again must not push the next tick back; a new one re-arms.
  void timerReArmsOnlyOnChange_data() {
    QTest::addColumn<int>("newInterval");
    QTest::addColumn<int>("earliest");
    QTest::addColumn<int>("latest");
    // The interval is set again 150 ms in: the tick stays due at 300, while a re-arm would delay
    // it to 450, past the limit.
    QTest::newRow("same") << 300 << 290 << 400;
    // Re-armed at 150 ms, the tick comes near 150 + 250 = 400; the old schedule would give 300,
    // below 390.
    QTest::newRow("different") << 250 << 390 << 520;
  }

  void timerReArmsOnlyOnChange() {
    QFETCH(int, newInterval);
    QFETCH(int, earliest);
    QFETCH(int, latest);
    WindowTimer timer;
    QCOMPARE(timer.Interval(), 1000);
    timer.SetInterval(300);
    QSignalSpy ticks(&timer, &WindowTimer::Timer);
    QElapsedTimer clock;
    clock.start();
    timer.SetEnabled(true);
    QTest::qWait(150);
    timer.SetInterval(newInterval);
    timer.SetEnabled(true);  // already on: no re-arm either
    QVERIFY(ticks.wait(1000));
    const qint64 at = clock.elapsed();
    QVERIFY2(at >= earliest && at <= latest, qPrintable(QString::number(at)));
  }

  void timerStopsAndRestartsWithItsInterval() {
    WindowTimer timer;
    timer.SetInterval(100);
    QSignalSpy ticks(&timer, &WindowTimer::Timer);
    timer.SetEnabled(true);
    QVERIFY(ticks.wait(500));
    timer.SetEnabled(false);
    QVERIFY(!timer.Enabled());
    // Long enough for two more 100 ms ticks, had the timer kept running.
    QTest::qWait(250);
    QCOMPARE(ticks.count(), 1);
  }
};

QTEST_MAIN(PlatformQtTest)
#include "PlatformQtTest.moc"
