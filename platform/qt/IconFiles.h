#pragma once

#include <QIcon>
#include <QStringList>

namespace velkotvar::platform {

// An icon drawn at several sizes, a picture file each, that reads a file only once its size is
// asked for: a window's icon offers every size, and most desktops take one or two of them, or
// none. Qt's own icon reads every file as it is added.
QIcon IconOfFiles(const QStringList& files);

}  // namespace velkotvar::platform
