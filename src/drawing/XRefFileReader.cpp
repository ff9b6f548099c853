// The referenced drawing read whole before any of it reaches the record.
#include "drawing/XRefFileReader.h"

#include "components/xref/XRefMgr.h"
#include "drawing/DrawingFileKind.h"
#include "drawing/NativeDrawingFile.h"
#include "platform/Exceptions.h"

#include <QFileInfo>

FileResult ReadXRefDrawingFile(const QString& path, XRefData& record, NativeFileHost* host) {
  FileResult result;
  if (!QFileInfo(path).suffix().startsWith(QLatin1String("zq"), Qt::CaseInsensitive)) {
    result.Fail(QStringLiteral("Error loading: %1").arg(path));
    return result;
  }
  try {
    if (!IsNativeDrawingReadCode(GetDrawingFileType(path))) {
      result.Fail(QStringLiteral("Error loading: %1").arg(path));
      return result;
    }
  } catch (const CException& error) {
    result.Fail(error.GetErrorMessage() + QStringLiteral("\n\n") + path);
    return result;
  }
  NativeFileContent content;
  NativeReadOptions options;
  options.tables.importing = true;
  options.host = host;
  result = ReadNativeFile(path, content, options);
  // A cut or damaged file gives nothing: half a drawing is not shown.
  if (!result)
    return result;
  record.objects = std::move(content.objects);
  record.definitions = std::move(content.definitions);
  if (content.tables.layers)
    record.layers = std::move(content.tables.layers);
  record.settingsText = QString::fromLatin1(content.tablesResult.settingsText);
  return result;
}
