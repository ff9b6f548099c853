// Clipboard text through QClipboard.
#include "util/ClipboardText.h"

#include "util/UtilServices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QClipboard* Clipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                      : nullptr;
}

// Qt keeps images and colours as values; they are copied as such, not as bytes.
const QString kQtImageType = QStringLiteral("application/x-qt-image");
const QString kColorType = QStringLiteral("application/x-color");

}  // namespace

void CopyTextToClipboard(const QString& text, bool force) {
  if (!force && IsMacroExpertMode())
    return;
  if (QClipboard* clipboard = Clipboard())
    clipboard->setText(text);
}

QString PasteTextFromClipboard() {
  const QClipboard* clipboard = Clipboard();
  return clipboard ? clipboard->text() : QString();
}

void CopyCsvToClipboard(const QString& text) {
  QClipboard* clipboard = Clipboard();
  if (!clipboard)
    return;
  auto data = new QMimeData;
  if (const QMimeData* current = clipboard->mimeData()) {
    for (const QString& format : current->formats()) {
      if (format != kQtImageType && format != kColorType)
        data->setData(format, current->data(format));
    }
    if (current->hasImage())
      data->setImageData(current->imageData());
    if (current->hasColor())
      data->setColorData(current->colorData());
  }
  const QByteArray bytes = text.toUtf8();
  data->setData(kCsvMimeType, bytes);
  data->setData(kTextCsvMimeType, bytes);
  clipboard->setMimeData(data);
}
