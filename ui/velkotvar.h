#pragma once

#include <QMainWindow>
#include <memory>

#include "model/PolygonState.h"

namespace Ui {
class TForm1;
}
namespace velkotvar::platform {
class WindowTimer;
}

// The main window: the inputs, the drawing surface, the rotation and the line colour and width.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Shown by "O programe"; the window lives elsewhere.
  void SetAboutWindow(QWidget* about) { aboutWindow_ = about; }
  const velkotvar::PolygonState& State() const { return state_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Timer1Timer();
  void Image1MouseDown(Qt::MouseButton button, int x, int y);
  void Image2MouseDown(Qt::MouseButton button, int x, int y);
  void TrackBar1Change();
  void Koniec1Click();
  void Oprograme1Click();

  void PaintVertices(const velkotvar::VertexSequence& vertices);
  void DescribeSurface();
  void DrawPolygon();
  void UpdateCenterReadout();
  void ClearSurface();
  void FillSwatch();
  void StopRotation();
  std::int32_t AreaHeight();

  std::unique_ptr<Ui::TForm1> ui_;
  velkotvar::platform::WindowTimer* timer1_;
  velkotvar::PolygonState state_;
  QWidget* aboutWindow_ = nullptr;
};
