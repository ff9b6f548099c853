// The browser's list of files.
#include "components/ui/browser/BrowserListModel.h"

#include "components/ui/browser/BrowserFileOps.h"
#include "components/ui/browser/Thumbnails.h"

#include <QDir>
#include <QFileIconProvider>
#include <QIcon>
#include <QMimeData>
#include <QUrl>
#include <QFileInfo>

// Presents one folder's files as a four-column table and fills in their thumbnails while the event
// loop is idle. SetFolder lists and sorts the files, then starts a zero-interval timer; each tick
// runs Step, which has MakeThumbnails handle a batch and stops the timer once nothing is waiting.
// A file waits while it is native and its thumbnailTried flag is unset. Pictures are kept by full
// path, apart from the file objects, so a rename, update or removal has to adjust that table along
// with the row.
BrowserListModel::BrowserListModel(QObject* parent) : QAbstractTableModel(parent) {
  m_timer.setInterval(0);
  connect(&m_timer, &QTimer::timeout, this, &BrowserListModel::Step);
}

void BrowserListModel::SetFolder(const QString& folder) {
  beginResetModel();
  // The cleaned form is what UpdateFile compares with a file's folder, so a trailing slash or ".."
  // must not survive here.
  m_folder = QDir::cleanPath(folder);
  m_files.RemoveAll();
  m_thumbnails.clear();
  m_drawn = m_fromCache = 0;
  QDir dir(m_folder);
  if (m_hatchMode)
    dir.setNameFilters({QStringLiteral("*.zqh")});
  const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& entry : entries)
    m_files.AddNew(entry.absoluteFilePath(), m_hatchMode);
  // Zeros keep the key and order last chosen, so a new folder opens sorted like the one before.
  m_files.Sort(0, 0);
  endResetModel();
  if (m_thumbnailsWanted && ThumbnailsPending())
    m_timer.start();
}

void BrowserListModel::SetThumbnailsWanted(bool wanted) {
  m_thumbnailsWanted = wanted;
  if (wanted && ThumbnailsPending())
    m_timer.start();
  else if (!wanted)
    m_timer.stop();
}

bool BrowserListModel::ThumbnailsPending() const {
  for (qsizetype i = 0; i < m_files.Size(); ++i) {
    const BrowserFilePtr file = m_files.At(i);
    if (file->IsNative() && !file->thumbnailTried)
      return true;
  }
  return false;
}

// Works through waiting files in list order, where only files without a usable cache count against
// the budget. With count 4 and 64 waiting files of which 10 lack a cache, it takes 54 from caches
// and draws 4, returns 58, and leaves 6 for the next step.
int BrowserListModel::MakeThumbnails(int count) {
  // The next files waiting, in list order.
  std::vector<qsizetype> rows;
  QStringList paths;
  for (qsizetype i = 0; i < m_files.Size() && rows.size() < size_t(std::max(count, kCacheReadsPerStep));
       ++i) {
    const BrowserFilePtr file = m_files.At(i);
    if (file->IsNative() && !file->thumbnailTried) {
      rows.push_back(i);
      paths << file->FullPath();
    }
  }
  // Results are matched to rows by position: entry k belongs to rows[k] and paths[k].
  std::vector<std::optional<ThumbnailOutcome>> cached = ReadCachedThumbnails(paths);
  int made = 0;
  int drawn = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    // Files past the drawing budget wait for the next step.
    if (!cached[k] && drawn >= count)
      continue;
    const BrowserFilePtr file = m_files.At(rows[k]);
    // Set before the outcome is known, so a file that fails is not tried again on every tick.
    file->thumbnailTried = true;
    ++made;
    // A failed drawing uses up budget as well, since it may have cost as much time as a good one.
    if (!cached[k])
      ++drawn;
    const ThumbnailOutcome outcome =
        cached[k] ? std::move(*cached[k]) : MakeThumbnail(file->FullPath(), m_background);
    // Clearing the native mark makes data() fall back to the system's file icon.
    if (!outcome.valid) {
      // The file stays listed, without a picture.
      file->SetNative(false);
      continue;
    }
    (outcome.fromCache ? m_fromCache : m_drawn) += 1;
    m_thumbnails.insert(file->FullPath(), outcome.image);
    const QModelIndex cell = index(int(rows[k]), kNameColumn);
    emit dataChanged(cell, cell, {Qt::DecorationRole});
  }
  return made;
}

void BrowserListModel::Step() {
  // Zero made also ends the timer, so it cannot spin without progress.
  if (MakeThumbnails(kThumbnailsPerStep) == 0 || !ThumbnailsPending())
    m_timer.stop();
}

QImage BrowserListModel::ThumbnailOf(const QString& path) const {
  return m_thumbnails.value(path);
}

void BrowserListModel::UpdateFile(const QString& path) {
  // Callers pass on any file they have touched; those outside the folder shown are ignored here.
  if (QFileInfo(path).absolutePath() != m_folder)
    return;
  const int row = RowOfPath(path);
  if (!QFileInfo(path).isFile()) {
    RemoveFile(path);
    return;
  }
  if (row >= 0) {
    BrowserFilePtr file = m_files.At(row);
    file->Refresh();
    // This also sets the native mark again on a file whose earlier thumbnail failed, so the
    // changed file gets a new try.
    file->SetTypeName();
    file->thumbnailTried = false;
    m_thumbnails.remove(path);
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
  } else {
    // A scratch set runs the type check before beginInsertRows, because once a row is announced
    // the insertion must not be refused. The same shared object then goes into the real set.
    BrowserFileSet one;
    if (m_hatchMode && !path.endsWith(QLatin1String(".zqh"), Qt::CaseInsensitive))
      return;
    BrowserFilePtr file = one.AddNew(path, m_hatchMode);
    if (!file)
      return;
    // The new row goes to the end; the list is not sorted again until the next Sort.
    beginInsertRows({}, rowCount(), rowCount());
    m_files.Add(file, false);
    endInsertRows();
  }
  if (m_thumbnailsWanted)
    m_timer.start();
}

void BrowserListModel::RemoveFile(const QString& path) {
  const int row = RowOfPath(path);
  if (row < 0)
    return;
  beginRemoveRows({}, row, row);
  m_files.RemoveAt(row);
  m_thumbnails.remove(path);
  endRemoveRows();
}

int BrowserListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_files.Size());
}

QString BrowserListModel::ShownName(const BrowserFile& file) const {
  if (!m_hatchMode)
    return file.Name();
  const qsizetype dot = file.Name().lastIndexOf(QLatin1Char('.'));
  return dot > 0 ? file.Name().left(dot) : file.Name();
}

int BrowserListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant BrowserListModel::data(const QModelIndex& index, int role) const {
  const BrowserFilePtr file = m_files.At(index.row());
  if (!file)
    return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    switch (index.column()) {
      // The editor gets the real name with its extension even where the display hides it, because
      // setData compares and renames with the full name.
      case kNameColumn: return role == Qt::DisplayRole ? ShownName(*file) : file->Name();
      case kSizeColumn: return file->FormatSize();
      case kTypeColumn: return file->TypeName();
      // A pattern's file date says nothing about the pattern.
      case kDateColumn: return m_hatchMode ? QString() : file->FormatModified();
      default: return {};
    }
  }
  if (role == Qt::DecorationRole && index.column() == kNameColumn) {
    const auto found = m_thumbnails.constFind(file->FullPath());
    if (found != m_thumbnails.constEnd())
      return QIcon(QPixmap::fromImage(*found));
    // Every item keeps the thumbnail's size, so the grid does not move when
    // the pictures arrive.
    if (file->IsNative() && !file->thumbnailTried) {
      // A plain picture in the drawing background's colour stands in while the thumbnail is
      // waiting.
      QPixmap pending(kThumbnailWidth, kThumbnailHeight);
      pending.fill(QColor(GetRValue(m_background), GetGValue(m_background), GetBValue(m_background)));
      return QIcon(pending);
    }
    static const QFileIconProvider kIcons;
    return kIcons.icon(QFileInfo(file->FullPath()));
  }
  if (role == Qt::TextAlignmentRole && index.column() == kSizeColumn)
    return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role == Qt::ToolTipRole)
    return QDir::toNativeSeparators(file->FullPath());
  return {};
}

QVariant BrowserListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  static const char* const kNames[] = {"Name", "Size", "Type", "Modified"};
  return section >= 0 && section < kColumnCount ? QString::fromLatin1(kNames[section]) : QVariant();
}

Qt::ItemFlags BrowserListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags result = QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled;
  if (index.column() == kNameColumn)
    result |= Qt::ItemIsEditable;
  return result;
}

bool BrowserListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const BrowserFilePtr file = m_files.At(index.row());
  if (!file || role != Qt::EditRole || index.column() != kNameColumn)
    return false;
  const QString text = value.toString();
  // Closing the editor without a change must not reach the disk. False here is no error, so no
  // message is sent.
  if (text == file->Name())
    return false;
  const QString oldPath = file->FullPath();
  const FileOpOutcome outcome = RenameBrowserFile(oldPath, text);
  if (!outcome.ok) {
    if (!outcome.message.isEmpty())
      emit OperationFailed(outcome.message);
    return false;
  }
  // The name is taken from the outcome, not from the typed text, because the rename may have kept
  // the native extension.
  file->Rename(QFileInfo(outcome.path).fileName(), true);
  // Pictures are stored by path, so the entry moves to the new key; otherwise the renamed file
  // would lose its picture although thumbnailTried stays set.
  const QImage picture = m_thumbnails.take(oldPath);
  if (!picture.isNull())
    m_thumbnails.insert(outcome.path, picture);
  emit dataChanged(index, index);
  return true;
}

void BrowserListModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= kColumnCount)
    return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // The selection and the current item follow their files.
  const QModelIndexList before = persistentIndexList();
  // Row numbers lose their meaning in the sort, so the files behind the persistent indexes are
  // remembered by address. The set's shared pointers keep them alive meanwhile.
  std::vector<const BrowserFile*> files;
  files.reserve(size_t(before.size()));
  for (const QModelIndex& index : before)
    files.push_back(m_files.At(index.row()).get());
  // Columns count from 0 and sort keys from 1: the date column, 3, becomes kModified, 4.
  m_files.Sort(order == Qt::AscendingOrder ? 1 : 2, column + 1);
  QModelIndexList after;
  for (qsizetype i = 0; i < before.size(); ++i)
    after << index(int(m_files.IndexOf(files[size_t(i)])), before[i].column());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QStringList BrowserListModel::mimeTypes() const {
  return {QStringLiteral("text/uri-list")};
}

QMimeData* BrowserListModel::mimeData(const QModelIndexList& indexes) const {
  QList<QUrl> urls;
  for (const QModelIndex& index : indexes) {
    const BrowserFilePtr file = m_files.At(index.row());
    const QUrl url = file ? QUrl::fromLocalFile(file->FullPath()) : QUrl();
    // A selected row can arrive as one index per column, so a file already listed is not added
    // again.
    if (file && !urls.contains(url))
      urls << url;
  }
  auto* data = new QMimeData;
  data->setUrls(urls);
  return data;
}
