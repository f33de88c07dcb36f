#include "platform/Application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QString>
#include <cctype>

#include "platform/AccessibleRoles.h"

namespace velkotvar::platform {

std::string ApplicationTitle(std::string_view programPath) {
  const auto slash = programPath.find_last_of('/');
  std::string_view name =
      slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  std::string title(name);
  for (std::size_t i = 1; i < title.size(); ++i) {
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  }
  return title;
}

std::string ApplicationTitle() {
  return ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
}

void InitApplication() {
  // Debian keeps a Tahoma-metric font where fontconfig does not look; without it the captions
  // fall back to a wider face. Its bold companion is barely bolder than the regular face, so bold
  // text is left to the font engine's emboldening of the regular one.
  QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
  InstallAccessibleRoles();
}

void ShowException(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(ApplicationTitle()),
                  QString::fromStdString(message + "."), QMessageBox::Ok);
  // The text may carry what the user typed: never interpret it as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace velkotvar::platform
