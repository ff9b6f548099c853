/*
 * Prepares a viewport's edit batch file: the stored template name is resolved to a native path,
 * its lines are read, the scale and layer placeholders are filled in, and the result is written as
 * a copy in a temporary folder. An early return hands back an empty path, which tells the caller
 * that there is nothing to run. The single ViewportModelEdit object at the end carries state
 * between commands.
 */
#include "layers/ViewportEditBatch.h"

#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "entities/CLayerTable.h"
#include "layers/CViewport.h"
#include "util/FileHelpers.h"
#include "util/PathHelpers.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder path ends in one '/' and is compared after cleaning.
bool LiesIn(const QString& path, const QString& folder) {
  if (folder.trimmed().isEmpty())
    return false;
  // The added '/' keeps sibling names apart: with the folder "/a/batch", the path "/a/batch2/x"
  // does not match, while "/a/batch/x" does.
  const QString cleanFolder = QDir::cleanPath(QFileInfo(NativePathFromStored(folder)).absoluteFilePath()) + u'/';
  const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  return cleanPath.startsWith(cleanFolder);
}

}  // namespace

QString MacroSafeLayerName(const QString& name) {
  QString safe = name;
  for (QChar& c : safe) {
    // ";" and a line end end a statement, "," a parameter, "~" asks the user.
    if (c == u';' || c == u',' || c == u'~' || c.category() == QChar::Other_Control)
      c = u'_';
  }
  return safe;
}

ViewportEditBatch RunViewportEditBatchFile(const CViewport& viewport, const CLayerTable& layers,
                                           const QString& temporaryFolder) {
  ViewportEditBatch batch;
  QString stored = viewport.GetEditBatchFile().trimmed();
  if (stored.isEmpty())
    return batch;
  const QString dataFolder = GetDataFolder();
  stored.replace(QStringLiteral("$ZNWPATH"), dataFolder, Qt::CaseInsensitive);
  // Doubled separators collapse (NativePathFromStored keeps no network prefix: none is opened).
  const QString path = FindFileNoCase(NativePathFromStored(stored));
  if (!QFileInfo(path).isFile()) {
    WriteSessionLog(QStringLiteral("Viewport ED batch file not found <%1>").arg(path));
    return batch;
  }
  QStringList lines;
  if (!ReadLines(path, lines))
    return batch;
  const double scale = viewport.GetScale();
  // A scale of 0.25 gives "4.0000"; a scale of zero gives "0.0000" instead of a division by zero.
  const QString scaleText = QString::asprintf("%.4f", scale != 0.0 ? 1.0 / scale : 0.0);
  const int layer = viewport.GetLayer();
  QString layerName = layers.LayerName(layer);
  if (layerName.isEmpty())
    layerName = QString::number(layer);
  layerName = MacroSafeLayerName(layerName);
  for (QString& line : lines) {
    line.replace(QStringLiteral("$VPSCALE"), scaleText);
    line.replace(QStringLiteral("$VPLAYER"), layerName);
  }
  const QString folder = temporaryFolder.isEmpty() ? QDir::tempPath() : temporaryFolder;
  const QString copy = QDir(folder).filePath(QStringLiteral("EDxxxVPxxx") + GetFileExtension(path));
  if (!WriteLines(copy, lines, false))
    return batch;
  // Set only after the copy was written, so callers can take a filled path as success.
  batch.path = copy;
  batch.templatePath = path;
  // The template's folder decides, not the copy's, since the copy goes to the temporary folder
  // whatever its source.
  batch.needsConsent = !LiesIn(path, GetSettingValues()->BatchPath);
  return batch;
}

ViewportModelEdit& GetViewportModelEdit() {
  static ViewportModelEdit edit;
  return edit;
}
