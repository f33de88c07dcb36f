#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <memory>

#include "Pixels.h"
#include "platform/qt/ImageControl.h"
#include "platform/qt/WindowTimer.h"
#include "tests/support/Controls.h"
#include "ui/velkotvar.h"

// Works the real main window as a user would and reads back what it shows. Test classes derive
// from it next to QObject and open a new window in their init().
class MainWindowDriver {
 protected:
  std::unique_ptr<TForm1> form_;

  bool Open() {
    form_ = std::make_unique<TForm1>();
    form_->show();
    return QTest::qWaitForWindowExposed(form_.get());
  }

  template <typename T>
  T* Find(const char* name) {
    return controls::Find<T>(form_.get(), name);
  }
  QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
  QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
  velkotvar::platform::WindowTimer* Timer() {
    return Find<velkotvar::platform::WindowTimer>("Timer1");
  }
  QString Readout() { return Find<QLabel>("Label8")->text(); }
  QImage Surface() { return pixels::Shown(Find<velkotvar::platform::ImageControl>("Image1")); }
  const velkotvar::PolygonState& State() { return form_->State(); }

  void SetInputs(const QString& angle, const QString& speed, const QString& radius,
                 const QString& sides) {
    Edit("Edit1")->setText(angle);
    Edit("Edit4")->setText(speed);
    Edit("Edit2")->setText(radius);
    Edit("Edit3")->setText(sides);
  }
  // Returns, as a user's click is done, once the boxes it opened are closed: by a DialogAnswerer,
  // which polls for them while this waits.
  void Click(const char* button) {
    QTest::mouseClick(Button(button), Qt::LeftButton);
    QVERIFY2(BoxesClosed(), "a box is still open");
  }
  [[nodiscard]] static bool BoxesClosed() {
    return QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 10000);
  }
  static bool WaitTicks(QSignalSpy& spy, int count, int timeoutMs) {
    while (spy.count() < count)
      if (!spy.wait(timeoutMs)) return false;
    return true;
  }
  // "1" or "0" for Rotuj, Ukonci rotaciu and the timer, in that order.
  QString EnabledStates() {
    return QString("%1%2%3")
        .arg(Button("Button2")->isEnabled())
        .arg(Button("Button3")->isEnabled())
        .arg(Timer()->Enabled());
  }
};
