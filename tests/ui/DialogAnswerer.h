#pragma once

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/qt/MessageDialog.h"
#include "platform/qt/WrappedText.h"

// Watches for modal message boxes and answers each with a key press, after recording what it
// showed and letting the test look around while it is open.
class DialogAnswerer {
 public:
  struct Seen {
    QString title;
    QString text;
    bool stopIcon;
    QStringList buttons;
    bool centred;
    bool oneLine;     // the text shows on a single line
    bool fitsScreen;  // the box, frame included, on the screen's usable area, and its text inside
                      // it, no wider than where it shows
    double inkShown;  // the ink of the text on show or scrolled to, against all of it drawn on one
                      // line: 1 when whole
  };

  // whileOpen runs once for every box, while it is still open.
  explicit DialogAnswerer(std::function<void(const Seen&)> whileOpen = {}, int answerAfterMs = 0,
                          Qt::Key answerKey = Qt::Key_Return,
                          Qt::KeyboardModifiers answerModifiers = Qt::NoModifier)
      : whileOpen_(std::move(whileOpen)),
        answerAfterMs_(answerAfterMs),
        answerKey_(answerKey),
        answerModifiers_(answerModifiers) {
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
    using velkotvar::platform::MessageDialog;
    auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
    if (box == nullptr || box->property("answered").toBool()) return;
    box->setProperty("answered", true);
    QStringList buttons;
    for (auto* button : box->findChildren<QPushButton*>()) buttons << button->text();
    const QRect screen = box->screen()->availableGeometry();
    const bool centred = (box->frameGeometry().center() - screen.center()).manhattanLength() <= 2;
    const QWidget* textShown = TextShown(*box);
    const QWidget* showsThrough = TextWindow(textShown);
    const bool oneLine =
        textShown != nullptr && textShown->height() < 2 * QFontMetrics(textShown->font()).height();
    const bool fitsScreen =
        screen.contains(box->frameGeometry()) && textShown != nullptr &&
        box->rect().contains(QRect(showsThrough->mapTo(box, QPoint(0, 0)), showsThrough->size())) &&
        textShown->width() <= showsThrough->width();
    boxes_.push_back({box->windowTitle(), box->Text(), box->ShowsStopIcon(), buttons, centred,
                      oneLine, fitsScreen, InkShown(*box)});
    if (whileOpen_) whileOpen_(boxes_.back());
    QTimer::singleShot(answerAfterMs_, box, [box, key = answerKey_, modifiers = answerModifiers_] {
      QTest::keyClick(box, key, modifiers);
    });
  }

  static const QWidget* TextShown(const QWidget& box) {
    for (const QWidget* widget : box.findChildren<QWidget*>()) {
      if (qobject_cast<const velkotvar::platform::WrappedText*>(widget) != nullptr &&
          widget->isVisible()) {
        return widget;
      }
    }
    return nullptr;
  }

  // Where the text shows: itself, or the scroll area's viewport a long text is scrolled in.
  static const QWidget* TextWindow(const QWidget* text) {
    if (text == nullptr) return nullptr;
    const auto* area = qobject_cast<const QScrollArea*>(text->parentWidget()->parentWidget());
    return area != nullptr && area->widget() == text ? area->viewport() : text;
  }

  // Ink is how much darker than the box's background a pixel is; antialiasing keeps its sum the
  // same wherever a line breaks, and a word cut off at the edge loses it.
  static double InkShown(const velkotvar::platform::MessageDialog& box) {
    const QWidget* shown = TextShown(box);
    if (shown == nullptr) return 0;
    const int paper = qGray(shown->palette().color(QPalette::Window).rgb());
    const auto ink = [paper](const QImage& image) {
      double sum = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
          sum += std::max(0, paper - qGray(image.pixel(x, y)));
      }
      return sum;
    };
    const QFontMetrics metrics(shown->font());
    QImage line(metrics.horizontalAdvance(box.Text()) + 2 * metrics.height(), 2 * metrics.height(),
                QImage::Format_RGB32);
    line.fill(shown->palette().color(QPalette::Window));
    {
      QPainter painter(&line);
      painter.setFont(shown->font());
      painter.setPen(shown->palette().color(QPalette::WindowText));
      painter.drawText(QPointF(metrics.height(), metrics.ascent()), box.Text());
    }
    return ink(const_cast<QWidget*>(shown)->grab().toImage()) / ink(line);
  }

  std::function<void(const Seen&)> whileOpen_;
  int answerAfterMs_;
  Qt::Key answerKey_;
  Qt::KeyboardModifiers answerModifiers_;
  QTimer poll_;
  std::vector<Seen> boxes_;
};
