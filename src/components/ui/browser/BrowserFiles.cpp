// The browser's file model.
#include "components/ui/browser/BrowserFiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

#include <algorithm>

namespace {

// Models the files of one folder for the browser: what a file is called, how large and how old it
// is, its type text, and the order in which files are shown. A BrowserFile starts as a bare path;
// a checked add has SetTypeName decide its type and whether it is native, and stat values are
// fetched when a column, a sort or a search asks for them. BrowserFileSet holds shared pointers,
// so a file keeps its identity when rows move. These two variables hold the last sort choice for
// every set, which is why Sort can be called with zeros.
BrowserSortKey g_sortKey = BrowserSortKey::kName;
BrowserSortOrder g_sortOrder = BrowserSortOrder::kAscending;

int CompareFolded(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive);
}

}  // namespace

BrowserFile::BrowserFile(const QString& fullPath, bool hatchMode)
    : m_fullPath(fullPath), m_hatchMode(hatchMode) {
  // Paths are expected with forward slashes, as Qt gives them: "/a/b.zqd" has its last slash at 2
  // and yields "b.zqd". The disk is not touched here.
  const qsizetype slash = fullPath.lastIndexOf(QLatin1Char('/'));
  m_name = slash < 0 ? fullPath : fullPath.mid(slash + 1);
}

void BrowserFile::ReadFileStat() {
  const QFileInfo info(m_fullPath);
  // A path that is gone or is a folder leaves the earlier values standing, so Refresh has to zero
  // them before it reads.
  if (!info.isFile())
    return;
  m_size = info.size();
  m_modified = info.lastModified().toSecsSinceEpoch();
}

void BrowserFile::Refresh() {
  m_size = 0;
  m_modified = 0;
  ReadFileStat();
}

qint64 BrowserFile::Size() {
  if (m_size == 0)
    ReadFileStat();
  return m_size;
}

qint64 BrowserFile::ModifiedTime() {
  // Size and time are filled by the same read, so the size alone tells whether that read has
  // happened.
  if (m_size == 0)
    ReadFileStat();
  return m_modified;
}

QString BrowserFile::FormatSize() {
  // The division drops the remainder: 0 bytes give 1 KB, 1023 still give 1 KB, and 1024 give 2 KB.
  return QStringLiteral("%1 KB").arg((Size() + 1024) / 1024);
}

QString BrowserFile::FormatModified() {
  const QDateTime time = QDateTime::fromSecsSinceEpoch(ModifiedTime()).toLocalTime();
  return QLocale::system().toString(time, QLocale::ShortFormat);
}

bool BrowserFile::SetTypeName() {
  if (m_fullPath.isEmpty())
    return false;
  const QString tail = m_name.right(4);
  m_native = true;
  if (tail.compare(QLatin1String(".zqd"), Qt::CaseInsensitive) == 0) {
    m_typeName = QStringLiteral("Trelvar Drawing");
    return true;
  }
  if (tail.compare(QLatin1String(".zqc"), Qt::CaseInsensitive) == 0) {
    m_typeName = QStringLiteral("Trelvar Component");
    return true;
  }
  // The two drawing extensions are tested first; in hatch mode whatever else comes by then counts
  // as native, whatever its extension.
  if (m_hatchMode) {
    m_typeName = QStringLiteral("Trelvar Hatch");
    return true;
  }
  m_native = false;
  static const QMimeDatabase kMimes;
  // MatchExtension judges by the name alone, so listing a large folder does not open its files.
  const QMimeType mime = kMimes.mimeTypeForFile(m_fullPath, QMimeDatabase::MatchExtension);
  // The default type is the database's answer for an unknown extension, so it falls through to the
  // text built from the name.
  if (mime.isValid() && !mime.isDefault() && !mime.comment().isEmpty()) {
    m_typeName = mime.comment();
    return true;
  }
  // "notes.abc" has its dot fourth from the end and becomes "ABC File"; "a.gz" has 'a' there and
  // becomes "Unknown File".
  const bool threeLetters = m_name.size() >= 4 && m_name[m_name.size() - 4] == QLatin1Char('.');
  m_typeName = threeLetters ? QStringLiteral("%1 File").arg(m_name.right(3).toUpper())
                            : QStringLiteral("Unknown File");
  return true;
}

void BrowserFile::Rename(const QString& newName, bool updatePath) {
  m_name = newName;
  if (updatePath)
    m_fullPath = m_fullPath.left(m_fullPath.lastIndexOf(QLatin1Char('/')) + 1) + newName;
}

QString BrowserFile::ThumbnailPath() const {
  const qsizetype slash = m_fullPath.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = m_name.lastIndexOf(QLatin1Char('.'));
  // Refuses a path without a folder, a name without a base before the dot, and a name ending in
  // its dot. "/a/plan.zqd" gives "/a/Thumbnails/plan_zqd.mtn".
  if (slash < 0 || dot <= 0 || m_name.size() - dot < 2)
    return {};
  return m_fullPath.left(slash + 1) + QStringLiteral("Thumbnails/") + m_name.left(dot) +
         QLatin1Char('_') + m_name.right(3) + QStringLiteral(".mtn");
}

bool BrowserFileBefore(BrowserFile& a, BrowserFile& b, BrowserSortKey key) {
  int primary = 0;
  switch (key) {
    case BrowserSortKey::kName:
      break;
    case BrowserSortKey::kSize: {
      const qint64 sa = a.Size(), sb = b.Size();
      primary = sa < sb ? -1 : sa > sb ? 1 : 0;
      break;
    }
    case BrowserSortKey::kType:
      primary = CompareFolded(a.TypeName(), b.TypeName());
      break;
    case BrowserSortKey::kModified: {
      const qint64 ta = a.ModifiedTime(), tb = b.ModifiedTime();
      primary = ta < tb ? -1 : ta > tb ? 1 : 0;
      break;
    }
  }
  if (primary != 0)
    return primary < 0;
  return CompareFolded(a.Name(), b.Name()) < 0;
}

BrowserFilePtr BrowserFileSet::AddNew(const QString& fullPath, bool hatchMode) {
  return Add(std::make_shared<BrowserFile>(fullPath, hatchMode), true);
}

BrowserFilePtr BrowserFileSet::Add(BrowserFilePtr file, bool typeCheck) {
  if (!file)
    return nullptr;
  // Without typeCheck the file is taken as it is, so its type must already have been set; the
  // native-only rule is skipped as well.
  if (typeCheck && (!file->SetTypeName() || (m_nativeOnly && !file->IsNative())))
    return nullptr;
  m_files.push_back(file);
  return file;
}

BrowserFilePtr BrowserFileSet::At(qsizetype index) const {
  return index >= 0 && index < Size() ? m_files[size_t(index)] : nullptr;
}

qsizetype BrowserFileSet::IndexOf(const BrowserFile* file) const {
  const auto it = std::find_if(m_files.begin(), m_files.end(),
                               [file](const BrowserFilePtr& f) { return f.get() == file; });
  return it == m_files.end() ? -1 : qsizetype(it - m_files.begin());
}

qsizetype BrowserFileSet::IndexOfPath(const QString& fullPath) const {
  const auto it = std::find_if(m_files.begin(), m_files.end(),
                               [&](const BrowserFilePtr& f) { return f->FullPath() == fullPath; });
  return it == m_files.end() ? -1 : qsizetype(it - m_files.begin());
}

bool BrowserFileSet::RemoveAt(qsizetype index) {
  if (index < 0 || index >= Size())
    return false;
  m_files.erase(m_files.begin() + index);
  return true;
}

bool BrowserFileSet::Remove(const BrowserFile* file) {
  return RemoveAt(IndexOf(file));
}

BrowserSortKey BrowserFileSet::CurrentKey() {
  return g_sortKey;
}

BrowserSortOrder BrowserFileSet::CurrentOrder() {
  return g_sortOrder;
}

void BrowserFileSet::Sort(int order, int key) {
  // A value outside the enum's range, 0 included, leaves the shared choice as it was.
  if (order == 1 || order == 2)
    g_sortOrder = BrowserSortOrder(order);
  if (key >= 1 && key <= 4)
    g_sortKey = BrowserSortKey(key);
  const BrowserSortKey sortKey = g_sortKey;
  const bool descending = g_sortOrder == BrowserSortOrder::kDescending;
  std::sort(m_files.begin(), m_files.end(), [&](const BrowserFilePtr& a, const BrowserFilePtr& b) {
    // Descending swaps the arguments instead of negating the result: negation would call equal
    // files "before" each other, which std::sort does not allow. The tie-break by name is reversed
    // too.
    return descending ? BrowserFileBefore(*b, *a, sortKey) : BrowserFileBefore(*a, *b, sortKey);
  });
}

qsizetype BrowserFileSet::Find(qsizetype start, const QString& text, int flags) const {
  const Qt::CaseSensitivity cs = (flags & kFindMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (qsizetype i = std::max<qsizetype>(start, 0); i < Size(); ++i) {
    BrowserFile& file = *m_files[size_t(i)];
    QString subject;
    switch (flags & 0xFFFF) {
      case kFindName: subject = file.Name(); break;
      case kFindFullPath: subject = file.FullPath(); break;
      case kFindSize: subject = file.FormatSize(); break;
      case kFindDate: subject = file.FormatModified(); break;
      default: break;
    }
    // Cutting the subject to the text's length turns the equality test into a prefix test:
    // "Bracket.zqd" searched for "bra" is compared as "Bra".
    if (flags & kFindPrefix)
      subject.truncate(text.size());
    if (subject.compare(text, cs) == 0)
      return i;
  }
  // The wrap flag is removed for the second pass, so the recursion ends after one more run over
  // the set.
  if (flags & kFindWrap)
    return Find(0, text, flags & ~kFindWrap);
  return -1;
}
