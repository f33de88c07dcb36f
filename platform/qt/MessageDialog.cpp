#include "platform/qt/MessageDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>

#include "platform/qt/FrameWatch.h"
#include "platform/qt/WrappedText.h"

namespace velkotvar::platform {
namespace {

// As Qt's message box: a title bar with the system menu and a close button, and a fixed size.
constexpr Qt::WindowFlags kBoxFlags = Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The space between the icon, or the box's edge, and the text, as Qt's message box leaves it.
constexpr int kIndentBesideIcon = 7;
constexpr int kIndentWithoutIcon = 15;
// Qt's message box leaves this much beyond its title's width, for the title bar's buttons.
constexpr int kTitleRoom = 50;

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

}  // namespace

MessageDialog::MessageDialog(Kind kind, const QString& title, const QString& text)
    : QDialog(nullptr, kBoxFlags), text_(text) {
  setWindowTitle(title);
  setModal(true);
  auto* grid = new QGridLayout(this);
  // Sized by Fit() alone.
  grid->setSizeConstraint(QLayout::SetNoConstraint);

  int column = 0;
  if (kind == Kind::Error) {
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon_ = new QLabel(this);
    icon_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    icon_->setPixmap(style()
                         ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                         .pixmap(QSize(side, side), devicePixelRatioF()));
    grid->addWidget(icon_, 0, column++, 2, 1, Qt::AlignTop);
  }
  grid->addItem(new QSpacerItem(icon_ != nullptr ? kIndentBesideIcon : kIndentWithoutIcon, 1,
                                QSizePolicy::Fixed, QSizePolicy::Fixed),
                0, column++, 2, 1);

  // The text may carry what the user typed: plain text, never markup.
  wrapped_ = new WrappedText(text);
  // Wrapped within a word too where one word is wider than the screen, such as a long paste
  // named in an error; scrolled where taller than the screen, so that the button stays on it.
  textArea_ = new QScrollArea(this);
  textArea_->setFrameShape(QFrame::NoFrame);
  textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  textArea_->setFocusPolicy(Qt::NoFocus);  // the keys stay with the button
  // The box's own background shows behind the text, as behind the rest of the box.
  textArea_->viewport()->setAutoFillBackground(false);
  wrapped_->setAutoFillBackground(false);
  textArea_->setWidget(wrapped_);
  grid->addWidget(textArea_, 0, column, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);

  auto* buttons = new QDialogButtonBox(this);
  buttons->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
  ok_ = kind == Kind::Error
            ? buttons->addButton(QDialogButtonBox::Ok)
            : buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok_->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  grid->addWidget(buttons, grid->rowCount(), 0, 1, grid->columnCount());
}

bool MessageDialog::ShowsStopIcon() const {
  return icon_ != nullptr && icon_->isVisible() && !icon_->pixmap().isNull();
}

void MessageDialog::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    // Until the window manager has framed the box, its frame is taken to be the main window's;
    // once it has, the box is fitted and centred again by its own frame, unless the two agree.
    const QWidget* main = MainWindowBesides(*this);
    screen_ = main != nullptr ? main->screen() : screen();
    assumedFrame_ = main != nullptr ? FrameOf(*main) : QMargins();
    Fit(assumedFrame_);
    Centre(assumedFrame_);
    new FrameWatch(*this, [this](const QMargins& frame) {
      if (frame == assumedFrame_) return;
      Fit(frame);
      Centre(frame);
    });
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
  }
  QDialog::showEvent(event);
}

void MessageDialog::Fit(const QMargins& frame) {
  const QSize usable = Screen().availableGeometry().size().shrunkBy(frame);
  // Margins, icon, spacing and button: what the box needs beside a text that fills the screen.
  textArea_->setFixedSize(usable);
  layout()->activate();
  const QSize around = layout()->totalMinimumSize() - usable;

  const int width = std::min(wrapped_->OneLineWidth(), usable.width() - around.width());
  const int shownHeight = usable.height() - around.height();
  int height = wrapped_->WrapTo(width);
  const bool scrolls = height > shownHeight;
  if (scrolls) {
    wrapped_->WrapTo(width - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, textArea_));
    height = wrapped_->WholeLinesWithin(shownHeight);
  }
  textArea_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  textArea_->setFixedSize(width, height);
  layout()->activate();

  const QSize needed = layout()->totalMinimumSize();
  const int titleWidth =
      QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(windowTitle()) +
      kTitleRoom;
  setFixedSize(std::min(usable.width(), std::max(needed.width(), titleWidth)), needed.height());
}

const QScreen& MessageDialog::Screen() const { return screen_ != nullptr ? *screen_ : *screen(); }

void MessageDialog::Centre(const QMargins& frame) {
  const QRect area = Screen().geometry();
  const QSize outer = size().grownBy(frame);
  const QPoint inside(area.left() + (area.width() - outer.width()) / 2 + frame.left(),
                      area.top() + (area.height() - outer.height()) / 2 + frame.top());
  // move() places the frame where Qt knows it, and the inside where it does not yet.
  const QMargins known = FrameOf(*this);
  move(inside - QPoint(known.left(), known.top()));
}

}  // namespace velkotvar::platform
