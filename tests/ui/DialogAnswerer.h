#pragma once

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

// Watches for modal message boxes and answers each with a key press, after recording what it
// showed and letting the test look around while it is open.
class DialogAnswerer {
 public:
  struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
    bool centred;
    bool oneLine;  // the text shows on a single line
  };

  // whileOpen runs once for every box, while it is still open.
  explicit DialogAnswerer(std::function<void(const Seen&)> whileOpen = {}, int answerAfterMs = 0,
                          Qt::Key answerKey = Qt::Key_Return)
      : whileOpen_(std::move(whileOpen)), answerAfterMs_(answerAfterMs), answerKey_(answerKey) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(5);
  }

  const std::vector<Seen>& Boxes() const { return boxes_; }
  QStringList Texts() const {
    QStringList texts;
    for (const auto& box : boxes_) texts << box.text;
    return texts;
  }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->property("answered").toBool()) return;
    box->setProperty("answered", true);
    QStringList buttons;
    for (auto* button : box->buttons()) buttons << button->text();
    const QRect screen = box->screen()->availableGeometry();
    const bool centred = (box->frameGeometry().center() - screen.center()).manhattanLength() <= 2;
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const bool oneLine =
        label != nullptr &&
        label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(box->text());
    boxes_.push_back({box->windowTitle(), box->text(), box->icon(), buttons, centred, oneLine});
    if (whileOpen_) whileOpen_(boxes_.back());
    QTimer::singleShot(answerAfterMs_, box, [box, key = answerKey_] { QTest::keyClick(box, key); });
  }

  std::function<void(const Seen&)> whileOpen_;
  int answerAfterMs_;
  Qt::Key answerKey_;
  QTimer poll_;
  std::vector<Seen> boxes_;
};
