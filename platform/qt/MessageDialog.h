#pragma once

#include <QDialog>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;
class QShowEvent;

namespace velkotvar::platform {

class WrappedText;

// A modal box with a text and one OK button, laid out as Qt's message box lays out its own, and
// centred on the screen that holds the program's main window, its frame included where a window
// manager adds one. The text shows on one line where the screen has room for it, and is wrapped at
// the screen's width where it has not, scrolling where it is taller than the screen; the button
// always stays on the screen. Return, keypad Enter and Esc all close it.
class MessageDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Kind {
    Message,  // no icon, a plain "OK"
    Error,    // the stop icon and Qt's own OK button
  };

  MessageDialog(Kind kind, const QString& title, const QString& text);

  const QString& Text() const { return text_; }
  bool ShowsStopIcon() const;
  QPushButton& OkButton() const { return *ok_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const QScreen& Screen() const;  // the main window's, where the box shows
  void Fit(const QMargins& frame);
  void Centre(const QMargins& frame);

  QString text_;
  QLabel* icon_ = nullptr;
  QScrollArea* textArea_;
  WrappedText* wrapped_;
  QPushButton* ok_;
  QPointer<QScreen> screen_;
  QMargins assumedFrame_;
};

}  // namespace velkotvar::platform
