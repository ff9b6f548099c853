// The files of one folder for the thumbnail and details views: name, size,
// type and date columns, the thumbnail as the name's picture, made a few at
// a time from a timer and shown when ready.
#pragma once

#include "components/ui/browser/BrowserFiles.h"
#include "platform/ColorRef.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>
#include <QTimer>

class BrowserListModel : public QAbstractTableModel {
  Q_OBJECT

public:
  enum Column { kNameColumn, kSizeColumn, kTypeColumn, kDateColumn, kColumnCount };
  // Thumbnails made in one step of the timer.
  static constexpr int kThumbnailsPerStep = 4;
  // Caches read (in parallel) per step: reading is quick, drawing is not.
  static constexpr int kCacheReadsPerStep = 64;

  explicit BrowserListModel(QObject* parent = nullptr);

  // Lists the folder's files (folders and dot-files left out) and starts
  // making thumbnails when they are wanted.
  void SetFolder(const QString& folder);
  // Hatch mode lists only the folder's hatch pattern files (".zqh"), named
  // without the extension; it takes effect at the next SetFolder.
  void SetHatchMode(bool on) { m_hatchMode = on; }
  [[nodiscard]] bool IsHatchMode() const { return m_hatchMode; }
  // The name the list shows and the name field takes: in hatch mode the
  // pattern's name.
  [[nodiscard]] QString ShownName(const BrowserFile& file) const;
  [[nodiscard]] const QString& Folder() const { return m_folder; }
  void SetThumbnailsWanted(bool wanted);
  void SetBackground(COLORREF background) { m_background = background; }

  [[nodiscard]] BrowserFilePtr FileAt(int row) const { return m_files.At(row); }
  [[nodiscard]] int RowOfPath(const QString& path) const { return int(m_files.IndexOfPath(path)); }
  [[nodiscard]] const BrowserFileSet& Files() const { return m_files; }
  // Takes a new or changed file of the folder; drops one that is gone.
  void UpdateFile(const QString& path);
  void RemoveFile(const QString& path);

  // Makes up to count thumbnails still missing that must be drawn, and takes
  // those of the next files from their caches on the way; the number made.
  // The timer calls it; tests call it directly.
  int MakeThumbnails(int count);
  [[nodiscard]] bool ThumbnailsPending() const;
  // Files drawn afresh and files read from the cache since the folder was set.
  [[nodiscard]] int DrawnCount() const { return m_drawn; }
  [[nodiscard]] int CachedCount() const { return m_fromCache; }
  [[nodiscard]] QImage ThumbnailOf(const QString& path) const;

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  void sort(int column, Qt::SortOrder order) override;
  // Dragged items carry their files as local URLs.
  [[nodiscard]] QStringList mimeTypes() const override;
  [[nodiscard]] QMimeData* mimeData(const QModelIndexList& indexes) const override;

signals:
  // A rename or another operation failed; the text is for the user.
  void OperationFailed(const QString& message);

private:
  void Step();

  QString m_folder;
  BrowserFileSet m_files;
  QHash<QString, QImage> m_thumbnails;
  QTimer m_timer;
  COLORREF m_background = 0;
  bool m_thumbnailsWanted = true;
  bool m_hatchMode = false;
  int m_drawn = 0;
  int m_fromCache = 0;
};
