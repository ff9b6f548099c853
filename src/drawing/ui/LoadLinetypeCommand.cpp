// The load linetype command.
#include "drawing/ui/LoadLinetypeCommand.h"

#include "config/CConfiguration.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "util/FileResult.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "util/FileHelpers.h"
#include "util/PathHelpers.h"


// Takes a linetype list file from a macro's parameter or from the file dialog and makes it the
// configured linetype file. Both ways end in LoadLinetypeList, which completes the name and checks
// it before the configuration is touched.
IMPLEMENT_SERIAL(CLoadLineTypeCommand, CCommand, 1, ClassCategory::plain);

bool CLoadLineTypeCommand::Start() {
  // A macro's parameter arrives later through OnTextInput, so no dialog may open here.
  if (IsMacroStarted())
    return false;
  ChooseLinetypeFile();
  return true;
}

bool CLoadLineTypeCommand::OnTextInput(const QString& input) {
  QString text = input;
  BeginTextInput(text);
  if (IsEscapeTyped())
    return false;
  const QString value = text.trimmed();
  if (value.isEmpty() || value == QLatin1String("~"))
    ChooseLinetypeFile();
  else
    LoadLinetypeList(value);
  // The command ends whether or not a list was loaded; a refused file has been reported by then.
  EndCommand();
  return true;
}

void CLoadLineTypeCommand::ChooseLinetypeFile() {
  FileDialogRequest request;
  request.open = true;
  request.title = QStringLiteral("Load Linetypes");
  request.filter = QStringLiteral("LineType files (*.lst)|*.lst||");
  request.defaultExtension = QStringLiteral("lst");
  request.initialFolder = GetConfiguration()->GetLinetypesFolder();
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (answer.accepted && !answer.paths.isEmpty())
    LoadLinetypeList(answer.paths.front());
}

bool CLoadLineTypeCommand::LoadLinetypeList(const QString& path) {
  CConfiguration* configuration = GetConfiguration();
  QString full = path;
  // Any slash or colon marks a path, which is used as it stands. "dashes.lst" gets the linetype
  // folder in front, while "own/dashes.lst" does not. The two strings are simply joined, so the
  // folder must end in a separator.
  if (!path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char(':')))
    full = configuration->GetLinetypesFolder() + path;
  // What the settings refuse (the hatch list, a missing file) is reported
  // here and reaches neither the setting nor the registry.
  if (full.contains(QStringLiteral("hatches.lst"), Qt::CaseInsensitive) || !FileExists(NativePathFromStored(full))) {
    ShowMessageBox(QStringLiteral("Cannot find linetype file: %1").arg(full), MB_OK);
    return false;
  }
  ShowResultMessages(configuration->SetLinetypeFile(full));
  return true;
}
