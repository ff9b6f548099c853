// The tab record: its life cycle, its settings file and its undo entry points.
#include "app/CTabSettings.h"

#include "app/TabSettingsOwners.h"
#include "config/CConfiguration.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>

namespace {

// Bounds the retries in MakeSettingsFileName. If all 100 names are taken, settingsFile keeps its
// old text and m_ownsFile stays false, so SaveSettings refuses to write.
constexpr int kNameAttempts = 100;

// The run-wide counter of settings files; the first file of the run gets 1.
int g_settingsFileCounter = 0;

// The settings files this running copy created and has not deleted yet.
QSet<QString>& OwnSettingsFiles() {
  // Paths enter when MakeSettingsFileName creates a file and leave in Release, when the file is
  // replaced, or all together in DeleteOwnTabSettingsFiles.
  static QSet<QString> files;
  return files;
}

QString TwoDigits(int value) {
  return value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value);
}

QString TimeStamp() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  const quint32 random = QRandomGenerator::global()->bounded(32768u);
  // At 9:05:02 with random 123 the stamp ends in "#090502_123]". No colon is used, since file
  // names cannot hold one.
  return QStringLiteral("[%1-%2-%3#%4%5%6_%7]")
      .arg(date.year())
      .arg(TwoDigits(date.month()), TwoDigits(date.day()), TwoDigits(time.hour()), TwoDigits(time.minute()),
           TwoDigits(time.second()))
      .arg(random);
}

// Replaces what a file name cannot hold by '_'; answers whether any was.
bool StripIllegalCharacters(QString& text) {
  static const QString kIllegal = QStringLiteral("\\/:*?\"<>|");
  bool replaced = false;
  for (QChar& c : text) {
    if (kIllegal.contains(c)) {
      c = QLatin1Char('_');
      replaced = true;
    }
  }
  return replaced;
}

}  // namespace

QString TabFileTitle(const QString& name) {
  // Either separator counts, whichever comes last. With neither, both searches give -1 and mid(0)
  // keeps the whole name.
  const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
  QString title = name.mid(slash + 1);
  const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
  // Only the last extension goes: "plan.v2.dwg" gives "plan.v2". A leading dot is kept, so ".dwg"
  // stays as it is instead of becoming empty.
  if (dot > 0)
    title.truncate(dot);
  return title;
}

int DeleteOwnTabSettingsFiles() {
  int deleted = 0;
  for (const QString& path : std::as_const(OwnSettingsFiles())) {
    if (QFile::remove(path))
      ++deleted;
  }
  // The records keep their own m_ownsFile, so a later Release still tries its path; removing a
  // file that is already gone does nothing.
  OwnSettingsFiles().clear();
  return deleted;
}

CTabSettings::CTabSettings() = default;

CTabSettings::~CTabSettings() { Release(); }

void CTabSettings::Init(const QString& tabName, UndoDocument& document) {
  name = tabName;
  subName.clear();
  tables = DrawingTables();
  CConfiguration* configuration = GetConfiguration();
  tables.layers->SetCurrentLayer(configuration ? configuration->CurrentLayer : 0);
  undo = std::make_unique<CUndoManager>(document);
  viewKind = kPlainTab;
  isLayout = false;
  isDrawingTab = true;
  activeViewport = -1;
  hasViewports = 0;
  hasXRefs = 0;
  modified = changedSinceAutoSave = layoutChanged = false;
  savedView = CFRect();
  leftWindow.reset();
  cachedExtents = CFRect();
  extentsStale = true;
  firstViewPending = true;
  firstVersionPending = true;
  // A placeholder only: with m_ownsFile false, SaveSettings writes nothing until
  // MakeSettingsFileName has created a file.
  settingsFile = QStringLiteral("Untitled");
  m_ownsFile = false;
  // Arms Release again; a record reused after a release would otherwise skip its cleanup.
  m_released = false;
  markedForRemoval = false;
  layoutDisabled = 0;
  tabValue = 1;
}

void CTabSettings::Release() {
  // Makes an explicit Release followed by the destructor harmless.
  if (m_released)
    return;
  m_released = true;
  if (m_ownsFile) {
    QFile::remove(settingsFile);
    OwnSettingsFiles().remove(settingsFile);
    m_ownsFile = false;
  }
  // The undo manager refers to the document, not to these entities.
  undo.reset();
  tables = DrawingTables();
  m_objects.DeleteAll();
  printObjects.DeleteAll();
  printObjects2.DeleteAll();
  printLayers.clear();
}

// The result tells whether illegal characters were replaced in the name, not whether a file was
// created; m_ownsFile records that.
bool CTabSettings::MakeSettingsFileName() {
  if (m_ownsFile) {
    QFile::remove(settingsFile);
    OwnSettingsFiles().remove(settingsFile);
    m_ownsFile = false;
  }
  QString base = TabFileTitle(name);
  // Layout and view tabs share their drawing's title, so the sub name is added: "plan.dwg" with
  // "A/B" gives "plan_A/B", then "plan_A_B" once stripped.
  if (!isDrawingTab)
    base = QStringLiteral("%1_%2").arg(base, subName);
  const bool stripped = StripIllegalCharacters(base);
  CConfiguration* configuration = GetConfiguration();
  const QString folder = configuration ? configuration->GetTabsFolder() : QString();
  // A name another tab or another running copy holds already is never taken.
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    // The folder is joined without a separator, so it must bring its own. The counter rises on
    // every attempt, so names differ even within one second.
    const QString path =
        QStringLiteral("%1TabCfg_%2_%3_%4.cfg").arg(folder, base, TimeStamp()).arg(++g_settingsFileCounter);
    // Listed first: another copy starting meanwhile keeps it.
    TabSettingsOwners::Record(path);
    QFile file(path);
    // NewOnly fails on an existing file, so checking and creating are one step and no other copy
    // can slip in between.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      settingsFile = path;
      m_ownsFile = true;
      OwnSettingsFiles().insert(path);
      return stripped;
    }
    // Only a name clash is worth another attempt.
    if (file.exists())
      continue;
    // The folder refuses files: the name stands, the file is written later or never.
    settingsFile = path;
    return stripped;
  }
  return stripped;
}

bool CTabSettings::SaveSettings() {
  CConfiguration* configuration = GetConfiguration();
  if (!configuration || !m_ownsFile)
    return false;
  return configuration->WriteTabSettingsFile(settingsFile, isLayout ? 1 : 0);
}

bool CTabSettings::LoadSettings() {
  CConfiguration* configuration = GetConfiguration();
  // Unlike SaveSettings, reading needs no ownership, only that the file exists.
  if (!configuration || !QFile::exists(settingsFile))
    return false;
  configuration->TabRead = 1;
  configuration->TabBeingRead = this;
  configuration->DrawingKeysOnly = 1;
  // The guard resets all three on every way out, exceptions included, so later reads are not taken
  // for this tab's.
  const auto reset = qScopeGuard([configuration] {
    configuration->TabRead = 0;
    configuration->TabBeingRead = nullptr;
    configuration->DrawingKeysOnly = 0;
  });
  return configuration->OnOpenDocument(settingsFile);
}

bool CTabSettings::Undo() {
  // After Release undo is null, so this also refuses a released record.
  if (IsViewTab() || !undo)
    return false;
  CDrawObjectPtrArray restored;
  undo->Undo(m_objects, restored);
  // True means the request reached the undo manager, not that anything changed; Redo and Unerase
  // answer likewise.
  return true;
}

bool CTabSettings::Redo() {
  if (IsViewTab() || !undo)
    return false;
  undo->Redo(m_objects);
  return true;
}

bool CTabSettings::Unerase() {
  if (IsViewTab() || !undo)
    return false;
  undo->Unerase(m_objects);
  return true;
}
