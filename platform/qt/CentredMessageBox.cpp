#include "platform/qt/CentredMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>

#include "platform/qt/WrappedText.h"

namespace velkotvar::platform {
namespace {

QMargins FrameOf(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// The window the box speaks for: the active one, else any other window on show.
const QWidget* MainWindowBesides(const QWidget& box) {
  if (const QWidget* active = QApplication::activeWindow(); active != nullptr && active != &box) {
    return active;
  }
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window != &box && window->isVisible()) return window;
  }
  return nullptr;
}

// How long the box watches for its frame, to centre it again by that frame: a loaded machine's
// window manager may take seconds.
constexpr int kFrameWaitMs = 10000;
constexpr int kFramePollMs = 20;

}  // namespace

CentredMessageBox::CentredMessageBox(Icon icon, const QString& title, const QString& text,
                                     StandardButtons buttons)
    : QMessageBox(icon, title, text, buttons) {
  framePoll_.setInterval(kFramePollMs);
  connect(&framePoll_, &QTimer::timeout, this, [this] {
    const QMargins frame = FrameOf(*this);
    if (frame.isNull()) {
      // Still unframed: none will come, or the window manager is slow. Either way the box stays
      // where the main window's frame put it; centring it as if frameless would put it a title
      // bar's half too high once a slow frame does come.
      if (--pollsLeft_ <= 0) framePoll_.stop();
      return;
    }
    framePoll_.stop();
    if (frame != assumedFrame_) Centre(frame);
  });
}

void CentredMessageBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);  // sizes the box
  if (event->spontaneous()) return;
  // Until the window manager has framed the box, its frame is taken to be the main window's;
  // once it has, the box is centred again by its own frame, unless the two agree.
  const QWidget* main = MainWindowBesides(*this);
  screen_ = main != nullptr ? main->screen() : screen();
  assumedFrame_ = main != nullptr ? FrameOf(*main) : QMargins();
  FitText();
  Centre(assumedFrame_);
  pollsLeft_ = kFrameWaitMs / kFramePollMs;
  framePoll_.start();
}

// Qt's box wraps any text wider than half the screen. This one widens to show the text on one
// line where the screen has room for it, and else to the screen's width, wrapping there.
void CentredMessageBox::FitText() {
  auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (label == nullptr || layout() == nullptr) return;
  const QRect screen = Screen().availableGeometry();
  const int usableWidth = screen.width() - assumedFrame_.left() - assumedFrame_.right();
  // Margins, icon and spacing: Qt's label keeps its place when the wrapped text stands in for it.
  const int around = label->geometry().left() + layout()->contentsMargins().right();
  const int oneLine = label->fontMetrics().horizontalAdvance(label->text());
  int textWidth = oneLine;
  if (around + oneLine > usableWidth) {
    textWidth = usableWidth - around;
    WrapText(*label, textWidth, screen.height() - assumedFrame_.top() - assumedFrame_.bottom());
  } else {
    label->setWordWrap(false);
    label->setMinimumWidth(std::max(label->contentsRect().width(), oneLine));
  }
  // Qt may have made the box wider than the screen leaves room for; the text then decides.
  fitted_ = QSize(std::min(usableWidth, std::max(width(), around + textWidth)),
                  layout()->totalMinimumSize().height());
  setFixedSize(fitted_);
}

// Qt's label would cut off a word wider than the box, such as a long paste named in an error,
// and a text taller than the screen would push the box's buttons off it: such a text scrolls.
void CentredMessageBox::WrapText(QLabel& label, int width, int usableHeight) {
  if (wrapped_ == nullptr) {
    wrapped_ = new WrappedText(label.text());
    wrapped_->setFont(label.font());
    textArea_ = new QScrollArea(this);
    textArea_->setFrameShape(QFrame::NoFrame);
    textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textArea_->setFocusPolicy(Qt::NoFocus);  // the keys stay with the buttons, as in Qt's box
    textArea_->viewport()->setAutoFillBackground(false);
    textArea_->setWidget(wrapped_);
    // The scroll area paints its widget's background; the Windows style's box is lighter
    // behind its text than the window colour.
    wrapped_->setAutoFillBackground(false);
    delete layout()->replaceWidget(&label, textArea_);
    label.hide();
    // A layout shows a widget added to a window on show only later, from the event loop; until
    // then it takes no room, and the box is sized without its text.
    textArea_->show();
  }
  // The rest of the box's height: beside a text at least as tall as the icon, it is fixed.
  textArea_->setFixedSize(width, usableHeight);
  layout()->activate();
  const int rest = layout()->totalMinimumSize().height() - usableHeight;
  const int shownHeight = usableHeight - rest;

  const int textHeight = wrapped_->WrapTo(width);
  const bool scrolls = textHeight > shownHeight;
  if (scrolls) {
    wrapped_->WrapTo(width - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, textArea_));
  }
  textArea_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  textArea_->setFixedSize(width, scrolls ? wrapped_->WholeLinesWithin(shownHeight) : textHeight);
  layout()->activate();
}

// QMessageBox sizes itself again on some events after it shows, by its own limits.
void CentredMessageBox::resizeEvent(QResizeEvent* event) {
  QMessageBox::resizeEvent(event);
  if (!isVisible() || fitted_.isEmpty() || size() == fitted_) return;
  FitText();
  Centre(FrameOf(*this).isNull() ? assumedFrame_ : FrameOf(*this));
}

const QScreen& CentredMessageBox::Screen() const {
  return screen_ != nullptr ? *screen_ : *screen();
}

void CentredMessageBox::Centre(const QMargins& frame) {
  const QRect area = Screen().geometry();
  const QSize outer = size().grownBy(frame);
  const QPoint inside(area.left() + (area.width() - outer.width()) / 2 + frame.left(),
                      area.top() + (area.height() - outer.height()) / 2 + frame.top());
  // move() places the frame where Qt knows it, and the inside where it does not yet.
  const QMargins known = FrameOf(*this);
  move(inside - QPoint(known.left(), known.top()));
}

}  // namespace velkotvar::platform
