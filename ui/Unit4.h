#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TForm4;
}

// The About window: who wrote the program, its version and a picture. Closing it only hides it.
class TForm4 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent = nullptr);
  ~TForm4() override;

 private:
  std::unique_ptr<Ui::TForm4> ui_;
};
