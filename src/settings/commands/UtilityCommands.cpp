// The utility commands and their rows.
#include "settings/commands/UtilityCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "components/CComponentPlace.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/TextReport.h"
#include "entities/CPointObject.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/TextFile.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/InputState.h"
#include "util/NumberText.h"
#include "util/ShellPrograms.h"

#include <QFileInfo>
#include <QRegularExpression>

// Holds four independent commands: one starts an external program, one turns a key into another
// command, one reports placements whose definition the drawing lacks, and one reads a point file
// into the drawing. The font command waits for its key in OnChar, while the others do their work
// in Start. Follow-up commands go through Host, and the placements found are left in the macro
// processor's selection list. ParseCloudLine keeps the reading of text apart from the transaction
// that adds the points.
IMPLEMENT_SERIAL(CRemoteAppCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CFontCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMissingCompDefsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSplitWindowCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr int kCloudLayer = 10;

}  // namespace

QString RemoteUtilityPath() {
  Settings& settings = *GetSettingValues();
  if (!settings.RemoteUtilityFile.trimmed().isEmpty())
    return settings.RemoteUtilityFile.trimmed();
  return GetDataFolder() + QStringLiteral("Utilities/ZNW-Remote.exe");
}

bool CRemoteAppCommand::Start() {
  const QString path = RemoteUtilityPath();
  // Checked before the launch so that a missing program and one that will not start get different
  // messages.
  if (!QFileInfo(path).isFile()) {
    ShowMessageBox(QStringLiteral("%1 not found.").arg(path), MB_OK);
    return true;
  }
  // The program alone, no arguments: nothing of the path reaches a shell.
  if (!CurrentShellLauncher().StartProgram(path, {}))
    ShowMessageBox(QStringLiteral("%1 could not be started.").arg(path), MB_OK);
  return true;
}

bool CFontCommand::OnChar(unsigned character) {
  // Upper-casing makes "l" and "L" act alike.
  const QChar key = QChar(char16_t(character)).toUpper();
  int id = 0;
  int delay = 150;
  if (key == QLatin1Char('L')) {
    id = int(CommandIds::kDotLOADFONT);
  } else if (key == QLatin1Char('S')) {
    id = int(CommandIds::kDotSAVEFONT);
  } else if (key == QLatin1Char('W')) {
    id = int(CommandIds::kWT);
    delay = 50;
  } else {
    return false;  // to the command line as usual
  }
  // This command is ended before the next one is posted, so the two do not overlap. The delay is
  // 50 for "W" and 150 for the two font commands.
  EndCommand();
  Host().PostCommandLater(id, delay);
  return true;
}

bool CMissingCompDefsCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return true;
  QStringList names;
  CDrawObjectPtrArray placements;
  for (const auto& owned : document->GetCurrentObjectArray()) {
    CDrawObject* object = owned.get();
    // The type code must be tested before the static_cast below, which makes no check of its own.
    if (object->IsErased() || object->GetTypeCode() != EntityType::kComponentPlacement)
      continue;
    auto* placement = static_cast<CComponentPlace*>(object);
    const QString name = placement->GetName();
    if (document->FindComponentDefinition(name))
      continue;
    // Every affected placement is collected, but each name only once, ignoring letter case.
    // Placements of "Door", "DOOR" and "Vent" give a count of 3 and the two names "Door" and
    // "Vent".
    placements.Add(placement);
    if (!names.contains(name, Qt::CaseInsensitive))
      names.append(name);
  }
  if (placements.IsEmpty()) {
    ShowMessageBox(QStringLiteral("No missing Component Definitions detected."), MB_OK);
    return true;
  }
  // Reached only when something is missing. The setting is not put back afterwards, so it stays 1
  // once the report is closed.
  GetSettingValues()->ReferencePoints = 1;
  // The report tells the user that the placements are in the last selection list, so the list is
  // filled before the report is shown.
  GetMacroProcessor().SetEntityListFromArray(placements);
  QStringList lines{QStringLiteral("\r\nComponent Placements with missing definitions will be\r\nstored in the "
                                   "Last selection list.\r\n\r\n"),
                    QStringLiteral("The following Definition Names are referenced but NOT found in the drawing:")};
  lines.append(names);
  const QString text =
      lines.join(QStringLiteral("\r\n")) +
      QStringLiteral("\r\n\r\n  *** Warning, DK will removed CPs (%1 found) with missing definitions.")
          .arg(placements.GetSize());
  ShowTextReport(QStringLiteral("Missing Component Definitions"), text, 0);
  return true;
}

// All six numbers are checked before the point is touched, so a false return leaves it as it was.
// The fourth piece must be present but is not read, and pieces after the seventh are ignored.
bool ParseCloudLine(const QString& line, CloudPoint& point) {
  static const QRegularExpression kBlanks(QStringLiteral("[ \t]+"));
  const QStringList pieces = line.split(kBlanks, Qt::SkipEmptyParts);
  if (pieces.size() < 7)
    return false;
  bool ok[6] = {};
  const double x = ParseCNumber(pieces[0], &ok[0]);
  const double y = ParseCNumber(pieces[1], &ok[1]);
  const double z = ParseCNumber(pieces[2], &ok[2]);
  const int red = ParseCInteger(pieces[4], &ok[3]);
  const int green = ParseCInteger(pieces[5], &ok[4]);
  const int blue = ParseCInteger(pieces[6], &ok[5]);
  for (bool each : ok) {
    if (!each)
      return false;
  }
  // The line "1.5 2 0 - 255 128 0" gives x 18, y 24, z 0 and colour 0x000080FF, red being the
  // lowest byte. The mask keeps the low eight bits of each colour value, so 256 becomes 0.
  point.x = x * 12.0;
  point.y = y * 12.0;
  point.z = z * 12.0;
  point.color = RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
  return true;
}

// Runs for "/CLOUD", whatever the class name suggests: the points of the file named by
// TestPointFile are gathered in one transaction and committed together.
bool CSplitWindowCommand::Start() {
  const QString path = GetSettingValues()->TestPointFile.trimmed();
  QStringList lines;
  QString error;
  // An unset path and an unreadable file share one message; the setting's name takes the place of
  // the path when there is none.
  if (path.isEmpty() || !ReadTextLines(path, lines, &error)) {
    ShowMessageBox(QStringLiteral("%1 not found.").arg(path.isEmpty() ? QStringLiteral("TestPointFile") : path),
                   MB_OK);
    return true;
  }
  DrawingTransaction change = BeginChange(kUndoAdd);
  for (const QString& line : lines) {
    CloudPoint point;
    // Lines that do not parse, such as headings or blank lines, are passed over without a message
    // and do not stop the import.
    if (ParseCloudLine(line, point))
      change.Add(std::make_unique<CPointObject>(point.x, point.y, point.z, kCloudLayer, point.color, 0));
  }
  // With no point read, the command leaves before the commit and before the follow-up command is
  // sent.
  if (change.IsEmpty())
    return true;
  {
    // The file's colours, linetype and width stand as read, whatever the by-layer switches say.
    Settings& settings = *GetSettingValues();
    // The savers must be built before the switches are set to 0, since they keep the values found
    // at that moment. They restore them when the block closes, so the commit has to stay inside
    // the braces.
    const CTemp::Saver<int> color(&settings.ByLayerColor);
    const CTemp::Saver<int> linetype(&settings.ByLayerLineType);
    const CTemp::Saver<int> width(&settings.ByLayerLineWidth);
    settings.ByLayerColor = settings.ByLayerLineType = settings.ByLayerLineWidth = 0;
    change.Commit();  // one undo level, the drawing marked modified
  }
  // Sent after the block, when the user's own by-layer switches are back in force.
  Host().SendCommand(int(CommandIds::kDotZA2));
  return true;
}

constexpr CommandRow kUtilityCommandsRows[] = {
    // The Help menu's last section.
    WithMenu({".REMAPP", CommandIds::kDotREMAPP, RUNTIME_CLASS(CRemoteAppCommand)},
             {FrameMenu::kHelp, 3, 20, "Trelvar Remote Utility"}),
    // It hands the capture program to the macro language's shell call, which is not built.
    NotRunHere({"/CAP", CommandIds::kSlashCAP, nullptr, "Capture Image (ZNWCap.exe)", "Utility", 4}),
    {"LF", CommandIds::kLF, RUNTIME_CLASS(CFontCommand), "Font Edit Commands", "Files", 8},
    {"/FEO", CommandIds::kSlashFEO, RUNTIME_CLASS(CMissingCompDefsCommand)},
    {"/CLOUD", CommandIds::kSlashCLOUD, RUNTIME_CLASS(CSplitWindowCommand)},
};
COMMAND_FAMILY(UtilityCommands, CommandSet::kMain, kUtilityCommandsRows)
