#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>
#include <QWidget>

namespace velkotvar::platform {

// Keeps a top-level window's outer size, frame included, at the size its description gives.
// The frame is known only once the window manager has framed the window, so the client area is
// fitted whenever the frame margins change; sizes the user drags later are left alone.
class OuterSize : public QObject {
  Q_OBJECT

 public:
  OuterSize(QWidget* window, QSize outer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fit();

  QWidget* window_;
  QSize outer_;
  QMargins frame_;
};

}  // namespace velkotvar::platform
