// The bug report's drawings as files for its mail: an unchanged drawing goes as
// its own file; a changed or untitled one, and the job file of every open
// drawing tab, are written into a folder of the mail's own, so no file of the
// user's is replaced.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class CVantroDoc;

// The configuration's current job file, full path (below the drawing folder
// unless absolute).
[[nodiscard]] QString CurrentJobFilePath();
[[nodiscard]] int CountOpenDrawingTabs(CVantroDoc* document);
// Whether the name (a drawing tab's path, "Untitled" for a new drawing) is that
// of an open drawing tab.
[[nodiscard]] bool IsOpenDrawingTab(CVantroDoc* document, const QString& name);

class ReportAttachmentWriter {
public:
  explicit ReportAttachmentWriter(CVantroDoc* document) : m_document(document) {}

  // The drawing of the name appended to paths unless listed already: an open
  // tab's file when it stands on disk unchanged, else a copy; a name no tab
  // has goes as it stands. False with Error() when the copy failed.
  bool AddDrawing(const QString& name, QStringList& paths);
  // The job file of the open drawing tabs, written under the job file's name
  // into the mail's folder, then every tab's drawing as AddDrawing gives it.
  // False with Error() with fewer than two drawing tabs or a failed write.
  bool AddJob(const QString& jobPath, QStringList& paths);
  [[nodiscard]] const QString& Error() const { return m_error; }

private:
  // The mail's own folder, made at the first file written into it.
  QString Folder();
  // A name in the folder not taken by an earlier file of this mail.
  QString FreeName(const QString& wanted);
  QString CopyOfTab(int index);
  void Append(const QString& path, QStringList& paths) const;

  CVantroDoc* m_document = nullptr;
  QString m_folder;
  QSet<QString> m_usedNames;
  QHash<QString, QString> m_copies;  // tab name -> its copy in this mail
  QString m_error;
};
