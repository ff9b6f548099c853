// The configuration file reader: opening the file, cutting each line into a
// key and a value, handing the pair to the key table in the current reading
// context, and the steps that follow the last line.
#include "config/CConfiguration.h"

#include "config/CHatchPattern.h"
#include "config/ConfigKeyTable.h"
#include "config/ConfigServices.h"
#include "config/SpecialKeys.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "platform/Windows1252.h"
#include "util/FileHelpers.h"
#include "util/FileResult.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"
#include "util/TextHelpers.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The per-tab settings files carry this in their names; reading them never
// questions or warns the user.
bool IsTabSettingsFile(const QString& path) {
  return path.contains(QLatin1String("TabCfg"), Qt::CaseInsensitive);
}

}  // namespace

bool CConfiguration::OnOpenDocument(const QString& path) {
  CustomerName = ReadRegString(QString(), QStringLiteral("CustomerName"), QString());
  BugNumber = ReadRegIntDefault(QString(), QStringLiteral("BugNumber"), 0);
  HiddenLayersSeen = 0;
  ProtectedLayersSeen = 0;
  LockedLayersSeen = 0;

  CreateFolderPath(RemoveTrailingBackslash(GetCfgPath()));
  QString file = NativePathFromStored(path);
  if (!file.contains(QLatin1Char('/')))
    file = GetCfgPath() + file;

  Fit = 0;
  LastReadError.clear();
  bool read = false;
  QFile input(file);
  if (QFileInfo(file).isDir()) {
    LastReadError = QStringLiteral("Is a folder");
  } else if (!input.open(QIODevice::ReadOnly)) {
    LastReadError = input.errorString();
  } else {
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError) {
      LastReadError = input.errorString();
    } else {
      LastReadPath = file;
      ReadConfigurationText(bytes);
      read = true;
    }
  }
  FinishConfigurationRead(file);
  return read;
}

void CConfiguration::ReadConfigurationText(const QByteArray& bytes) {
  const char* data = bytes.constData();
  const qsizetype size = bytes.size();
  qsizetype start = 0;
  while (start < size) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0)
      end = size;
    qsizetype lineEnd = end;
    if (lineEnd > start && data[lineEnd - 1] == '\r')
      --lineEnd;
    ReadSettingLine(Windows1252::Decode(data + start, lineEnd - start));
    start = end + 1;
  }
}

void CConfiguration::ReadSettingLine(const QString& line) {
  // Everything from the first ';' is a description; the value ends before it.
  const qsizetype comment = line.indexOf(QLatin1Char(';'));
  const QString text = TrimString(comment < 0 ? line : line.left(comment));
  if (text.isEmpty())
    return;
  qsizetype keyEnd = 0;
  while (keyEnd < text.size() && text.at(keyEnd) != QLatin1Char(' ') && text.at(keyEnd) != QLatin1Char('='))
    ++keyEnd;
  const qsizetype equals = text.lastIndexOf(QLatin1Char('='));
  const QString value = equals < 0 ? text : TrimString(text.mid(equals + 1));
  ApplySettingPair(text.left(keyEnd).toLower(), value);
}

void CConfiguration::ApplySettingPair(const QString& key, const QString& value) {
  const ConfigKey* entry = FindConfigKey(key);
  // A drawing's own settings never reach folders, files or program-wide switches.
  const bool drawingSettings = !SystemRead || DrawingKeysOnly;
  if (drawingSettings && !(entry && entry->Has(kDrawingHalf)) && !IsDrawingPrefixKey(key))
    return;

  if (!drawingSettings)
    GetConfigServices().SetFieldToFinishKey(*this, key, value);
  ApplyPrefixKeys(*this, key, value, drawingSettings);
  if (!entry)
    return;
  if (entry->Has(kFullReadOnly) && !SystemRead)
    return;
  if (entry->Has(kTabletOnly) && !GetConfigServices().DigitizerMenuListExists())
    return;
  ApplyConfigKey(*this, *entry, value);
}

void CConfiguration::FinishConfigurationRead(const QString& path) {
  if (Printing || TabRead)
    return;
  ConfigServices& services = GetConfigServices();
  if (SystemRead) {
    StripProgramFilesFromFolders();
    // A missing configuration file is made from the settings as they stand.
    if (!path.isEmpty() && !QFileInfo::exists(path))
      OnSaveDocument(path);
    LoadMacrosFile();
    if (!ReloadInProgress)
      services.ReadPrintPlotFile(*this, GetDataFolder() + QStringLiteral("PrintPlot.fil"));
    ApplyPromptCursorOffset();
    if (CHatchPatternArray* hatches = GetHatchPatterns())
      hatches->LoadFolder(HatchPath);
  }
  SystemRead = 1;

  const bool tabFile = IsTabSettingsFile(path);
  if (!tabFile && (HiddenLayersSeen || ProtectedLayersSeen || LockedLayersSeen)) {
    QStringList kinds;
    if (HiddenLayersSeen)
      kinds << QStringLiteral("Hidden");
    if (ProtectedLayersSeen)
      kinds << QStringLiteral("Protected");
    if (LockedLayersSeen)
      kinds << QStringLiteral("Locked");
    ShowWarning(QStringLiteral("Warning: This drawing contains %1 layers!").arg(kinds.join(QLatin1Char('/'))),
                &WarningDrawingLoadHiddenLayers);
  }

  if (LinetypeTrace)
    WriteSessionLog(QStringLiteral("Linetype File Saved With Drawing : %1, Linetype File : %2")
                        .arg(DrawingLinetypeFile, LinetypeFile));
  if (!DrawingLinetypeFile.isEmpty()) {
    if (LinetypeTrace)
      WriteSessionLog(QStringLiteral("LinetypeFile: %1, Filename: %2").arg(DrawingLinetypeFile, path));
    const QString drawingFile = NativePathFromStored(DrawingLinetypeFile);
    const QString current = GetFileBaseName(NativePathFromStored(LinetypeFile));
    const QString drawing = GetFileBaseName(drawingFile);
    if (!ContainsNoCase(current, drawing) && !tabFile &&
        GetConfigServices().AskSwitchLinetypeFile(
            QStringLiteral("The drawing's linetype file does not match the current linetypes.\n\n"
                                "Current Line Types: <%1>\nNew Line Types: <%2>\n\n"
                                "Would you like to switch to the new linetype file?")
                     .arg(current, drawing))) {
      LinetypeFile = GetFileName(drawingFile);
      ShowSettingsMessages(SetLinetypeFile(FindFileNoCase(GetLinetypesFolder() + LinetypeFile)));
    }
  }

  if (!tabFile && NetworkOffline)
    ShowWarning(QStringLiteral("Warning: NetworkOffline is set true. The system will look locally for "
                               "files with network paths <\"\\\\\">"),
                &WarningNetworkOffline);
}
