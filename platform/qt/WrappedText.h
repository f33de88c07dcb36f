#pragma once

#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QWidget>

class QPaintEvent;

namespace velkotvar::platform {

// Text wrapped to a width at word boundaries, and inside a word where one word is wider than
// that: a label wraps only between words and cuts such a word off at its edge.
class WrappedText : public QWidget {
  Q_OBJECT

 public:
  explicit WrappedText(const QString& text, QWidget* parent = nullptr);

  // The width the text takes on one line.
  int OneLineWidth() const;
  // Fixes the size: this width, and the height the text takes at it, which it returns.
  int WrapTo(int width);
  // The text as it was last wrapped, a line each.
  QStringList Lines() const;
  // The height of the lines that show whole in the first `height` pixels, at least one line's.
  int WholeLinesWithin(int height) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTextLayout layout_;
};

}  // namespace velkotvar::platform
