// Both windows under a real window manager: openbox on a virtual X server (see with-openbox.sh).
#include <QLineEdit>
#include <QMargins>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "platform/qt/Application.h"
#include "platform/qt/MessageDialog.h"
#include "tests/desktop/Windows.h"
#include "ui/Program.h"

class WindowManagerTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Program> program_;

  QWidget& Window(const QByteArray& name) { return desktop::Window(*program_, name); }
  static QMargins Frame(const QWidget& window) { return desktop::Frame(window); }
  // What a window manager undoes, openbox undid within a second here: wait longer than that.
  static void Settle() { QTest::qWait(1500); }
  static bool Maximise(QWidget& window) {
    window.showMaximized();
    return QTest::qWaitFor([&] { return window.isMaximized(); });
  }
  static bool Restore(QWidget& window) {
    window.showNormal();
    return QTest::qWaitFor([&] { return !window.isMaximized() && !window.isFullScreen(); });
  }

 private slots:
  void initTestCase() { velkotvar::platform::InitApplication(); }
  void init() {
    program_ = std::make_unique<Program>();
    for (QWidget* window :
         {static_cast<QWidget*>(&program_->Form1), static_cast<QWidget*>(&program_->Form4)}) {
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      QVERIFY2(QTest::qWaitFor([&] { return !Frame(*window).isNull(); }, 10000),
               "no window manager framed the window");
    }
    Settle();
  }
  void cleanup() { program_.reset(); }

  void framedWindowHasItsDesignedOuterSize_data() { desktop::WindowRows(); }
  void framedWindowHasItsDesignedOuterSize() {
    QFETCH(QByteArray, window);
    QFETCH(QSize, outer);
    QCOMPARE(Window(window).frameGeometry().size(), outer);
  }

  void maximiseAndFullScreenStick_data() { desktop::WindowRows(); }
  void maximiseAndFullScreenStick() {
    QFETCH(QByteArray, window);
    QFETCH(QSize, outer);
    QWidget& w = Window(window);
    for (int round = 1; round <= 3; ++round) {
      const QString when = QStringLiteral("round %1").arg(round);
      QVERIFY2(Maximise(w), qPrintable(when));
      Settle();
      QVERIFY2(w.isMaximized(), qPrintable(when));
      QVERIFY2(w.width() > outer.width() && w.height() > outer.height(), qPrintable(when));
      QVERIFY2(Restore(w), qPrintable(when));
      QVERIFY2(QTest::qWaitFor([&] { return w.frameGeometry().size() == outer; }),
               qPrintable(when));
    }
    w.showFullScreen();
    QVERIFY(QTest::qWaitFor([&] { return w.isFullScreen(); }));
    Settle();
    QVERIFY(w.isFullScreen());
    QCOMPARE(w.frameGeometry().size(), w.screen()->size());
  }

  // A clamp message and the error box alike: the whole framed box in the middle of the screen.
  void messageBoxesAreCentredWithTheirFrames_data() {
    QTest::addColumn<QString>("sides");
    QTest::newRow("clamp message") << QStringLiteral("2");
    QTest::newRow("error box") << QStringLiteral("x");
    QTest::newRow("error box wider than the screen")
        << QString(3000, '7') + QStringLiteral(" is it");
  }
  void messageBoxesAreCentredWithTheirFrames() {
    QFETCH(QString, sides);
    program_->Form1.findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(sides);
    QRect framed, screen;
    QMargins frame;
    QStringList outside;  // controls of the box that reach past its edges
    // The box is looked at until it has stayed centred for 25 polls running once framed, or for
    // at most 1,000 polls: a loaded machine's window manager may take its time to place it, and a
    // box it never frames is answered too, so that the test fails rather than waits for ever.
    constexpr int kSteadyPolls = 25;
    constexpr int kMostPolls = 1000;
    int polls = 0;
    int steady = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box =
          qobject_cast<velkotvar::platform::MessageDialog*>(QApplication::activeModalWidget());
      if (box == nullptr || box->property("answered").toBool()) return;
      if (!Frame(*box).isNull()) {
        framed = box->frameGeometry();
        screen = box->screen()->geometry();
        const bool centred = (framed.center() - screen.center()).manhattanLength() <= 1;
        steady = centred ? steady + 1 : 0;
      }
      if (steady < kSteadyPolls && ++polls < kMostPolls) return;
      box->setProperty("answered", true);
      frame = Frame(*box);
      for (const QWidget* child : box->findChildren<QWidget*>()) {
        const QRect placed(child->mapTo(box, QPoint(0, 0)), child->size());
        if (child->isVisible() && !box->rect().contains(placed)) outside << child->objectName();
      }
      // Return would need the box's button to have taken the focus, which a loaded window
      // manager may not yet have given it: the box would then never close.
      box->OkButton().click();
    });
    poll.start(20);
    program_->Form1.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 60000));
    poll.stop();
    QVERIFY2(!framed.isNull(), "no framed message box was seen in 1,000 polls");
    QVERIFY2(frame.top() > frame.bottom(), "the box has no title bar to stick out");
    QVERIFY2(screen.contains(framed), "the framed box reaches past the screen");
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(' ')));
    const QPoint off = framed.center() - screen.center();
    QVERIFY2(off.manhattanLength() <= 1,
             qPrintable(QStringLiteral("the framed box's centre is off by (%1, %2)")
                            .arg(off.x())
                            .arg(off.y())));
  }

  void usersSizeSurvivesMovesAndMaximising_data() { desktop::WindowRows(); }
  void usersSizeSurvivesMovesAndMaximising() {
    QFETCH(QByteArray, window);
    QWidget& w = Window(window);
    const QSize chosen = w.size() + QSize(90, 60);
    w.resize(chosen);
    QVERIFY(QTest::qWaitFor([&] { return w.size() == chosen; }));
    w.move(w.pos() + QPoint(40, 30));
    Settle();
    QCOMPARE(w.size(), chosen);
    QVERIFY(Maximise(w));
    Settle();
    QVERIFY(w.isMaximized());
    QVERIFY(Restore(w));
    QVERIFY(QTest::qWaitFor([&] { return w.size() == chosen; }));
    Settle();
    QCOMPARE(w.size(), chosen);
  }
};

QTEST_MAIN(WindowManagerTest)
#include "WindowManagerTest.moc"
