// The choice between the thumbnail dialog and the standard one.
#include "components/ui/browser/ThumbnailFileDialogService.h"

#include "components/ui/browser/CThumbnailFileDialog.h"
#include "config/CHatchPattern.h"
#include "config/Settings.h"

#include <QApplication>
#include <QDir>

QString ThumbnailFileDialogService::ThumbnailKind(const FileDialogRequest& request) {
  // The options of the standard dialog are not offered here.
  if (!request.open || request.folder || request.resetButton)
    return {};
  // The pattern of the filter shown first decides.
  const QStringList parts = request.filter.split(QLatin1Char('|'));
  const int first = 2 * (request.filterIndex - 1) + 1;
  const QString pattern = first >= 1 && first < parts.size() ? parts[first].trimmed().toLower() : QString();
  const Settings& settings = *GetSettingValues();
  if (pattern == QLatin1String("*.zqd") && settings.ShowDrawingThumbnail)
    return QStringLiteral("zqd");
  if (pattern == QLatin1String("*.zqc") && settings.ShowComponentThumbnail)
    return QStringLiteral("zqc");
  if (pattern == QLatin1String("*.zqh") && settings.ShowHatchThumbnail)
    return QStringLiteral("zqh");
  return {};
}

FileDialogAnswer ThumbnailFileDialogService::Run(const FileDialogRequest& request) {
  const QString kind = ThumbnailKind(request);
  if (kind.isEmpty())
    return m_standard.Run(request);
  CThumbnailFileDialog dialog(QApplication::activeWindow());
  dialog.SetHatchForm(kind == QLatin1String("zqh"));
  if (!request.title.isEmpty())
    dialog.setWindowTitle(request.title);
  dialog.SetThumbnailView(GetSettingValues()->ShowDetailsInThumbnail == 0);
  QString fallback = QDir::homePath();
  // Patterns are looked for in the library's folder when the caller has none.
  if (dialog.IsHatchForm())
    if (const CHatchPatternArray* library = GetHatchPatterns(); library && QDir(library->Folder()).exists())
      fallback = library->Folder();
  dialog.SetFolder(!request.initialFolder.isEmpty() && QDir(request.initialFolder).exists() ? request.initialFolder
                                                                                             : fallback);
  FileDialogAnswer answer;
  answer.filterIndex = request.filterIndex;
  if (dialog.exec() == QDialog::Accepted && !dialog.SelectedPath().isEmpty()) {
    answer.accepted = true;
    const QStringList selected = dialog.SelectedPaths();
    if (dialog.IsHatchForm())
      // The caller takes the pattern's name from a path, as from the standard dialog.
      answer.paths << dialog.Folder() + QLatin1Char('/') + dialog.SelectedPath() + QStringLiteral(".zqh");
    else if (request.multiSelect && selected.size() > 1)
      answer.paths = selected;
    else
      answer.paths << dialog.SelectedPath();
  }
  // The view the user left the dialog in is the one it opens with next time.
  GetSettingValues()->ShowDetailsInThumbnail = dialog.IsThumbnailView() ? 0 : 1;
  return answer;
}
