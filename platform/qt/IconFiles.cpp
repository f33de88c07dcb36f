#include "platform/qt/IconFiles.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace velkotvar::platform {
namespace {

struct Picture {
  QSize size;  // from the file's header, without decoding it
  QString file;
  std::shared_ptr<QIcon> read;  // once asked for; shared by the icon's copies
};

int Area(const QSize& size) { return size.width() * size.height(); }

class FilesEngine : public QIconEngine {
 public:
  explicit FilesEngine(std::vector<Picture> pictures) : pictures_(std::move(pictures)) {}

  QIconEngine* clone() const override { return new FilesEngine(pictures_); }

  // As Qt's engine for added files: the sizes are those of the normal, off pictures.
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
    for (const Picture& picture : pictures_) sizes << picture.size;
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Best(size).actualSize(size, mode, state);
  }

  // `size` is in device pixels here.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Best(size).pixmap(size, 1.0, mode, state);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Best(rect.size() * painter->device()->devicePixelRatio())
        .paint(painter, rect, Qt::AlignCenter, mode, state);
  }

 private:
  // The picture Qt's engine would take: the smallest at least as large, else the largest.
  QIcon& Best(const QSize& size) {
    auto best = std::find_if(pictures_.begin(), pictures_.end(),
                             [&](const Picture& p) { return Area(p.size) >= Area(size); });
    if (best == pictures_.end()) best = std::prev(pictures_.end());
    if (!best->read) best->read = std::make_shared<QIcon>(best->file);
    return *best->read;
  }

  std::vector<Picture> pictures_;  // smallest first
};

}  // namespace

QIcon IconOfFiles(const QStringList& files) {
  std::vector<Picture> pictures;
  for (const QString& file : files) {
    const QSize size = QImageReader(file).size();
    if (size.isValid()) pictures.push_back({size, file, nullptr});
  }
  if (pictures.empty()) return {};
  std::sort(pictures.begin(), pictures.end(),
            [](const Picture& a, const Picture& b) { return Area(a.size) < Area(b.size); });
  return QIcon(new FilesEngine(std::move(pictures)));
}

}  // namespace velkotvar::platform
