// The not-found picture from the program's resources.
#include "images/NotFoundPicture.h"

#include <QFile>

// Outside any namespace: the resource's initialiser is a global function.
static void InitImageResources() {
  Q_INIT_RESOURCE(ImageResources);
}

QByteArray NotFoundPictureBytes() {
  static const bool kInitialised = (InitImageResources(), true);
  (void)kInitialised;
  QFile file(QStringLiteral(":/images/ImageFileNotFound.jpg"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
