// Both windows on a Wayland desktop: weston on a headless output, Qt drawing the title bars itself
// (see with-weston.sh). The outer size there is the client area plus Qt's own decorations.
#include <QAction>
#include <QMargins>
#include <QScreen>
#include <QTest>
#include <memory>

#include "platform/qt/Application.h"
#include "tests/desktop/Windows.h"
#include "ui/Program.h"

class WaylandTest : public QObject {
  Q_OBJECT

 private:
  static constexpr int kTimeout = 10000;  // a loaded machine's compositor, not a limit of ours

  std::unique_ptr<Program> program_;

  QWidget& Window(const QByteArray& name) { return desktop::Window(*program_, name); }
  static QMargins Frame(const QWidget& window) { return desktop::Frame(window); }
  // As the user opens them: the main window at start, the About window from its menu item.
  bool Open(const QByteArray& name) {
    QWidget& window = Window(name);
    if (name == "Form4") {
      if (!Open("Form1")) return false;
      program_->Form1.findChild<QAction*>(QStringLiteral("Oprograme1"))->trigger();
    } else {
      window.show();
    }
    return QTest::qWaitForWindowExposed(&window, kTimeout);
  }
  // Once a new window has its first configure from weston, everything weston sent before has been
  // handled too: one connection, one order. A wait for what has not happened, without a clock.
  static bool Roundtrip() {
    QWidget probe;
    probe.resize(40, 40);
    probe.show();
    return QTest::qWaitForWindowExposed(&probe, kTimeout);
  }
  // The size, frame included or not, once it is `expected` or the wait is over; the caller
  // compares. A plain wait, not QTRY_COMPARE: Qt 6.8's QTRY_* macros narrow their timeout inside
  // the expansion, which -Wconversion rejects.
  static QSize OuterSizeOnceIt(const QWidget& window, QSize expected) {
    static_cast<void>(
        QTest::qWaitFor([&] { return window.frameGeometry().size() == expected; }, kTimeout));
    return window.frameGeometry().size();
  }
  static QSize SizeOnceIt(const QWidget& window, QSize expected) {
    static_cast<void>(QTest::qWaitFor([&] { return window.size() == expected; }, kTimeout));
    return window.size();
  }
  // Weston weighs a request to maximise or restore against the state the window last committed
  // and drops one that state already answers: on a loaded machine a maximise asked for after the
  // restoring configure but before the restored frame was lost. A repaint commits the state first.
  static void Commit(QWidget& window) { window.repaint(); }
  static bool Maximise(QWidget& window, QSize outer) {
    Commit(window);
    window.showMaximized();
    return QTest::qWaitFor(
        [&] {
          return window.isMaximized() && window.width() > outer.width() &&
                 window.height() > outer.height();
        },
        kTimeout);
  }
  static bool Restore(QWidget& window) {
    Commit(window);
    window.showNormal();
    return QTest::qWaitFor([&] { return !window.isMaximized() && !window.isFullScreen(); },
                           kTimeout);
  }

 private slots:
  void initTestCase() { velkotvar::platform::InitApplication(); }
  void init() { program_ = std::make_unique<Program>(); }
  void cleanup() { program_.reset(); }

  // The About window closes to hidden and opens again and again from the menu; the main window
  // opens once.
  void opensAtItsDesignedOuterSize_data() {
    QTest::addColumn<QByteArray>("window");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<int>("openings");
    QTest::newRow("main") << QByteArray("Form1") << QSize(767, 624) << 1;
    QTest::newRow("About") << QByteArray("Form4") << QSize(519, 299) << 3;
  }
  void opensAtItsDesignedOuterSize() {
    QFETCH(QByteArray, window);
    QFETCH(QSize, outer);
    QFETCH(int, openings);
    QWidget& w = Window(window);
    const auto shown = [&](int opening) {
      const QSize size = w.frameGeometry().size();
      return QStringLiteral("opening %1: %2 x %3")
          .arg(opening)
          .arg(size.width())
          .arg(size.height());
    };
    for (int opening = 1; opening <= openings; ++opening) {
      QVERIFY2(Open(window), qPrintable(shown(opening)));
      QVERIFY2(Frame(w).top() > Frame(w).bottom(), "no title bar: Qt's decorations are off");
      QVERIFY2(OuterSizeOnceIt(w, outer) == outer, qPrintable(shown(opening)));
      QVERIFY(Roundtrip());
      QVERIFY2(w.frameGeometry().size() == outer, qPrintable(shown(opening)));
      if (opening < openings) QVERIFY(w.close());
    }
  }

  // A size chosen before the window first shows is not undone when it shows, nor later.
  void sizeChosenBeforeOpeningIsLeftAlone_data() {
    QTest::addColumn<QByteArray>("window");
    QTest::addColumn<QByteArray>("chosen");
    for (const char* window : {"Form1", "Form4"}) {
      const QByteArray name = window == QByteArray("Form1") ? "main" : "About";
      for (const char* chosen : {"maximised", "full screen", "resized"})
        QTest::newRow(name + ", " + chosen) << QByteArray(window) << QByteArray(chosen);
    }
  }
  void sizeChosenBeforeOpeningIsLeftAlone() {
    QFETCH(QByteArray, window);
    QFETCH(QByteArray, chosen);
    QWidget& w = Window(window);
    const QSize before = w.size();
    if (chosen == "maximised") {
      w.setWindowState(Qt::WindowMaximized);
    } else if (chosen == "full screen") {
      w.setWindowState(Qt::WindowFullScreen);
    } else {
      w.resize(before + QSize(90, 60));
    }
    const QSize chosenSize = w.size();
    QVERIFY(Open(window));
    QVERIFY(Roundtrip());
    if (chosen == "resized") {
      QCOMPARE(w.size(), chosenSize);
      if (window == "Form4") {  // and when it opens again
        QVERIFY(w.close());
        QVERIFY(Open(window));
        QVERIFY(Roundtrip());
        QCOMPARE(w.size(), chosenSize);
      }
      return;
    }
    const bool full = chosen == "full screen";
    QVERIFY(QTest::qWaitFor([&] { return full ? w.isFullScreen() : w.isMaximized(); }, kTimeout));
    QVERIFY(Roundtrip());
    QVERIFY(full ? w.isFullScreen() : w.isMaximized());
    QVERIFY(w.width() > before.width() && w.height() > before.height());
    // Back to the size it had before it showed: nothing was fitted after the fact.
    QVERIFY(Restore(w));
    QCOMPARE(SizeOnceIt(w, before), before);
    QVERIFY(Roundtrip());
    QCOMPARE(w.size(), before);
  }

  void maximiseAndFullScreenStick_data() { desktop::WindowRows(); }
  void maximiseAndFullScreenStick() {
    QFETCH(QByteArray, window);
    QFETCH(QSize, outer);
    QWidget& w = Window(window);
    QVERIFY(Open(window));
    QCOMPARE(OuterSizeOnceIt(w, outer), outer);
    for (int round = 1; round <= 3; ++round) {
      const QString when = QStringLiteral("round %1").arg(round);
      QVERIFY2(Maximise(w, outer), qPrintable(when));
      QVERIFY2(Roundtrip(), qPrintable(when));
      QVERIFY2(w.isMaximized() && w.width() > outer.width() && w.height() > outer.height(),
               qPrintable(when));
      QVERIFY2(Restore(w), qPrintable(when));
      QVERIFY2(OuterSizeOnceIt(w, outer) == outer, qPrintable(when));
    }
    Commit(w);
    w.showFullScreen();
    QVERIFY(QTest::qWaitFor([&] { return w.isFullScreen(); }, kTimeout));
    QVERIFY(Roundtrip());
    QVERIFY(w.isFullScreen());
    QCOMPARE(w.frameGeometry().size(), w.screen()->size());
  }

  // After the window has shown at its designed size, the user's size is kept: through maximising
  // and restoring, and for the About window through closing and opening again.
  void usersSizeSurvives_data() { desktop::WindowRows(); }
  void usersSizeSurvives() {
    QFETCH(QByteArray, window);
    QFETCH(QSize, outer);
    QWidget& w = Window(window);
    QVERIFY(Open(window));
    QCOMPARE(OuterSizeOnceIt(w, outer), outer);
    const QSize chosen = w.size() + QSize(90, 60);
    w.resize(chosen);
    QCOMPARE(SizeOnceIt(w, chosen), chosen);
    if (window == "Form4") {
      QVERIFY(w.close());
      QVERIFY(Open(window));
      QVERIFY(Roundtrip());
      QCOMPARE(w.size(), chosen);
    }
    QVERIFY(Maximise(w, chosen));
    QVERIFY(Restore(w));
    QCOMPARE(SizeOnceIt(w, chosen), chosen);
    QVERIFY(Roundtrip());
    QCOMPARE(w.size(), chosen);
  }
};

QTEST_MAIN(WaylandTest)
#include "WaylandTest.moc"
