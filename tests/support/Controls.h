#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// The windows' controls by the names the window descriptions give them. A missing control ends
// the run at once: every later step would only fail in a less telling way.
namespace controls {

template <typename T>
T* Find(const QObject* window, const char* name) {
  auto* found = window->findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) qFatal("no control %s", name);
  return found;
}

}  // namespace controls
