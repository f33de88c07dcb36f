#include "ui/velkotvar.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

#include "model/Vertices.h"
#include "outline/Outline.h"
#include "platform/Convert.h"
#include "platform/qt/HandlerGuard.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/FitLabels.h"
#include "platform/qt/IconFiles.h"
#include "platform/qt/OuterSize.h"
#include "platform/qt/ProgramHost.h"
#include "platform/qt/WindowTimer.h"
#include "ui_velkotvar.h"

using velkotvar::platform::RunHandler;

namespace {

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// Every size the build renders: the caption, the task bar and the window switcher each take the
// one they need. A Designer iconset holds one picture a state, so this is not in the .ui.
QIcon ProgramIcon() {
  QStringList files;
  for (const QFileInfo& size : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Dirs)) {
    files << size.filePath() + QStringLiteral("/velkotvar.png");
  }
  return velkotvar::platform::IconOfFiles(files);
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      timer1_(new velkotvar::platform::WindowTimer(this)) {
  ui_->setupUi(this);
  setWindowIcon(ProgramIcon());
  new velkotvar::platform::OuterSize(this, size());  // the description gives the outer size
  velkotvar::platform::FitLabels(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));

  connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(ui_->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(ui_->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(timer1_, &velkotvar::platform::WindowTimer::Timer, this, &TForm1::Timer1Timer);
  connect(ui_->Image1, &velkotvar::platform::ImageControl::MouseDown, this,
          &TForm1::Image1MouseDown);
  connect(ui_->Image2, &velkotvar::platform::ImageControl::MouseDown, this,
          &TForm1::Image2MouseDown);
  connect(ui_->TrackBar1, &QSlider::actionTriggered, this, &TForm1::TrackBar1Change);
  connect(ui_->Koniec1, &QAction::triggered, this, &TForm1::Koniec1Click);
  connect(ui_->Oprograme1, &QAction::triggered, this, &TForm1::Oprograme1Click);

  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  // The About window may still be open; closing the main window ends the program all the same.
  if (!event->isAccepted()) return;
  timer1_->SetEnabled(false);  // nothing turns on behind a page whose program has ended
  velkotvar::platform::EndProgram();
}

void TForm1::FormCreate() {
  RunHandler([&] {
    velkotvar::InitOnWindowCreate(state_);
    ui_->Button2->setEnabled(false);
    ui_->Button3->setEnabled(false);
    FillSwatch();
    ClearSurface();
  });
}

void TForm1::Button1Click() {
  RunHandler(
      [&] {
        return velkotvar::ReadParametersInSteps(state_, Text(ui_->Edit1), Text(ui_->Edit4),
                                                Text(ui_->Edit2), Text(ui_->Edit3),
                                                velkotvar::platform::ShowMessage);
      },
      [this] {
        ui_->Button2->setEnabled(true);
        DrawPolygon();
      });
}

void TForm1::Button2Click() {
  RunHandler([&] {
    ui_->Button2->setEnabled(false);
    ui_->Button3->setEnabled(true);
    timer1_->SetEnabled(true);
  });
}

void TForm1::Button3Click() {
  RunHandler([&] { StopRotation(); });
}

void TForm1::Timer1Timer() {
  RunHandler([&] {
    timer1_->SetInterval(state_.RotationSpeed);
    UpdateCenterReadout();
    try {
      velkotvar::ComputeRotatedVertices(state_, AreaHeight());
    } catch (...) {
      // One error box, not a new one nested in it at every following tick.
      StopRotation();
      throw;
    }
    PaintVertices(state_.Vertices);
  });
}

void TForm1::Image1MouseDown(Qt::MouseButton, int x, int y) {
  RunHandler([&] { velkotvar::SetCenter(state_, x, y, AreaHeight()); });
}

void TForm1::Image2MouseDown(Qt::MouseButton, int x, int y) {
  RunHandler([&] {
    const velkotvar::platform::Color picked = ui_->Image2->Canvas().Pixel(x, y);
    // A held button reports presses beyond the palette; there is no colour there to pick.
    if (picked == velkotvar::platform::kNoColor) return;
    ui_->Image1->Canvas().SetPenColor(picked);
    FillSwatch();
    ui_->Image3->update();
  });
}

void TForm1::TrackBar1Change() {
  // Fires for every user action, before the new position reaches value().
  RunHandler([&] { ui_->Image1->Canvas().SetPenWidth(ui_->TrackBar1->sliderPosition()); });
}

void TForm1::Koniec1Click() {
  RunHandler([&] { close(); });
}

void TForm1::Oprograme1Click() {
  RunHandler([&] {
    if (aboutWindow_ != nullptr && !aboutWindow_->isVisible()) {
      aboutWindow_->setVisible(true);  // at its own size, over the main window, on a web page too
      aboutWindow_->activateWindow();
    }
  });
}

void TForm1::PaintVertices(const velkotvar::VertexSequence& vertices) {
  velkotvar::StrokeOutline(ui_->Image1->Canvas(), vertices);
  // Reach the screen before the handler returns, not with some later paint. Only where the
  // previous outline was and where this one is can a pixel have changed.
  ui_->Image1->RepaintChanged();
  DescribeSurface();
}

// What a screen reader says of the drawing area: once for each outline, not at every turn.
void TForm1::DescribeSurface() {
  using velkotvar::platform::IntToStr;
  const QString description =
      QString::fromStdString("Mnohouholnik: pocet stran " + IntToStr(state_.SideCount) +
                             ", polomer " + IntToStr(state_.Radius) + ", stred ") +
      ui_->Label8->text();
  if (ui_->Image1->accessibleDescription() != description) {
    ui_->Image1->setAccessibleDescription(description);
  }
}

void TForm1::DrawPolygon() {
  UpdateCenterReadout();
  velkotvar::ComputeVertices(state_, AreaHeight());
  PaintVertices(state_.Vertices);
}

void TForm1::UpdateCenterReadout() {
  using velkotvar::platform::IntToStr;
  ui_->Label8->setText(
      QString::fromStdString("X: " + IntToStr(state_.CenterX) + " Y: " + IntToStr(state_.CenterY)));
  ui_->Label8->adjustSize();
}

void TForm1::ClearSurface() {
  auto& canvas = ui_->Image1->Canvas();
  canvas.FillRect({0, 0, canvas.Width(), canvas.Height()});
}

// The swatch shows the pen colour as the drawing surface reads it back.
void TForm1::FillSwatch() {
  auto& swatch = ui_->Image3->Canvas();
  swatch.SetBrushColor(ui_->Image1->Canvas().PenColor());
  swatch.FillRect({0, 0, swatch.Width(), swatch.Height()});
  const QString rgb = QString::number(swatch.BrushColor(), 16).rightJustified(6, u'0').toUpper();
  ui_->Image3->setAccessibleDescription(QStringLiteral("Farba ciary #") + rgb);
}

void TForm1::StopRotation() {
  timer1_->SetEnabled(false);
  ui_->Button2->setEnabled(true);
}

std::int32_t TForm1::AreaHeight() { return ui_->Image1->Canvas().Height(); }
