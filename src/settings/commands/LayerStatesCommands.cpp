// The layer-state commands: state files from macros and the dialog, the
// display copied between tabs, the by-layer dialog and "Set Layers".
#include "settings/commands/LayerStatesCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/PickListDialogs.h"
#include "config/Settings.h"
#include "config/ConfigServices.h"
#include "config/ValueText.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CLayerTable.h"
#include "layers/LayerStateClipboard.h"
#include "layers/ui/LayerDialogs.h"
#include "layers/ui/LayerKindCommands.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"

#include <QFileInfo>

IMPLEMENT_SERIAL(CLayerStatesCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCopyLayerStatesCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CPasteLayerStatesCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CByLayerStatesDlgCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSetLayersCommand, CBaseLayerCommand, 1, ClassCategory::plain);

namespace {

// "S" states, "N" names, "B" both; empty for anything else.
QString KindOfLetter(const QString& field) {
  const QString upper = field.toUpper();
  if (upper == QLatin1String("S"))
    return QStringLiteral("sta");
  if (upper == QLatin1String("N"))
    return QStringLiteral("nam");
  if (upper == QLatin1String("B"))
    return QStringLiteral("dat");
  return {};
}

bool HasFolder(const QString& name) {
  return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'));
}

// The name in the folder unless it has one, with the extension unless it has one.
QString CompletePath(const QString& name, const QString& folder, const QString& extension) {
  QString path = HasFolder(name) ? name : folder + name;
  if (QFileInfo(name).suffix().isEmpty())
    path += QLatin1Char('.') + extension;
  return path;
}

// The kind of the first state file of that name in the folder, "dat" when none is there.
QString KindOfExistingFile(const QString& name, const QString& folder) {
  for (const char* kind : {"dat", "sta", "nam"}) {
    const QString extension = QString::fromLatin1(kind);
    if (FileExists(CompletePath(name + QLatin1Char('.') + extension, folder, extension)))
      return extension;
  }
  return QStringLiteral("dat");
}

}  // namespace

LayerStateRequest ReadLayerStateFields(const QStringList& fields, const QString& folder) {
  LayerStateRequest request;
  const QString operation = fields.value(0).trimmed().toUpper();
  const QString second = fields.value(1).trimmed();
  const QString third = fields.value(2).trimmed();
  const QString letterKind = KindOfLetter(second);
  if (operation != QLatin1String("L") && operation != QLatin1String("S")) {
    if (!letterKind.isEmpty())
      request.kind = letterKind;
    return request;
  }
  const bool load = operation == QLatin1String("L");
  request.operation = load ? LayerStateRequest::Operation::kLoad : LayerStateRequest::Operation::kSave;
  const QString name = third.isEmpty() && second.size() >= 2 ? second : third;
  // No usable name ("YA,S,~", or nothing after the kind): the file picker
  // asks for one rather than a file named only by its extension.
  if (name.isEmpty() || name == QLatin1String("~")) {
    request.pickFile = true;
    if (load && !letterKind.isEmpty())
      request.kind = letterKind;
    return request;
  }
  if (!load) {
    request.path = CompletePath(name, folder, QStringLiteral("dat"));
    return request;
  }
  request.kind = !letterKind.isEmpty() ? letterKind : KindOfExistingFile(name, folder);
  request.path = CompletePath(name, folder, request.kind);
  return request;
}

// ---- "YA"

bool CLayerStatesCommand::Start() {
  m_fields.clear();
  if (IsMacroStarted())
    return false;  // the macro's fields follow
  Carry({});
  return true;
}

bool CLayerStatesCommand::HasAllFields() const {
  const QString operation = m_fields.value(0).trimmed().toUpper();
  if (operation != QLatin1String("L") && operation != QLatin1String("S"))
    return true;
  if (m_fields.size() == 2) {
    const QString second = m_fields[1].trimmed();
    return second.size() >= 2 || second == QLatin1String("~");
  }
  return m_fields.size() >= 3;
}

bool CLayerStatesCommand::OnTextInput(const QString& input) {
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped())
    return false;
  if (hasText != 0)
    m_fields.append(text);
  // An Enter ends the fields: what has come decides.
  if (hasText == 0 || HasAllFields()) {
    Carry(ReadLayerStateFields(m_fields, LayerStatesFolder()));
    EndCommand();
  }
  return true;
}

void CLayerStatesCommand::Carry(const LayerStateRequest& request) {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  using Operation = LayerStateRequest::Operation;
  if (request.operation == Operation::kDialog || request.pickFile) {
    CLayerStatesDlg dialog(*document);
    bool changed = false;
    if (request.operation == Operation::kLoad)
      changed = dialog.LoadLayerStateFile(request.kind);
    else if (request.operation == Operation::kSave)
      dialog.SaveLayerStateFile();
    else
      changed = dialog.exec() == QDialog::Accepted;
    if (changed)
      PostCommand(CommandIds::kDotRD2);
    return;
  }
  CLayerTable& table = document->GetLayerTable();
  if (request.operation == Operation::kSave) {
    QStringList lines;
    table.WriteLayerStates(lines);
    if (!WriteLines(request.path, lines, false)) {
      ShowMessageBox(QStringLiteral("Problem accessing %1").arg(request.path), MB_OK);
      return;
    }
    GetConfigServices().MessageBeep(0);
    return;
  }
  if (!QFileInfo::exists(request.path)) {
    ShowMessageBox(QStringLiteral("File < %1 > does not exist").arg(request.path), MB_OK);
    return;
  }
  if (!table.ReadLayerStates(request.path, request.kind, true, GetSettingValues()->LayerStateLoadMethod)) {
    ShowMessageBox(QStringLiteral("Problem accessing %1").arg(request.path), MB_OK);
    return;
  }
  document->InvalidateLayerExtents();
  document->RequestDialogRefresh(true);
  GetConfigServices().MessageBeep(0);
  PostCommand(CommandIds::kDotRD2);
}

// ---- "/COPYLAYERS" and "/PASTELAYERS"

bool CCopyLayerStatesCommand::Start() {
  if (DrawingDocument* document = GetDocument())
    CopyLayerStates(document->GetLayerTable());
  return true;
}

bool CPasteLayerStatesCommand::Start() {
  DrawingDocument* document = GetDocument();
  const CLayerTable* copied = GetCopiedLayerStates();
  if (!document || !copied)
    return true;
  // Only what is shown moves: names, flags and the current layer stay.
  CLayerTable& table = document->GetLayerTable();
  for (int layer = 0; layer < GetLayerLimit(); ++layer)
    table.SetDisplayed(layer, copied->IsDisplayed(layer));
  document->InvalidateLayerExtents();
  document->RequestDialogRefresh(true);
  PostCommand(CommandIds::kDotRD2);
  return true;
}

// ---- "BY"

bool CByLayerStatesDlgCommand::Start() {
  CByLayerStatesDlg dialog;
  if (dialog.exec() == int(CommandIds::kSlashLAYERMGRBYLAYER))
    PostCommand(CommandIds::kSlashLAYERMGRBYLAYER);
  return true;
}

// ---- "YY"

QString CSetLayersCommand::GetPrompt() const {
  const Settings& configuration = *GetSettingValues();
  if (m_kind)
    return QStringLiteral("Enter Layer Name or Number > %1").arg(GetInputText());
  QStringList shown;
  for (const char letter : {'T', 'D', 'C', 'H', 'F', 'I'}) {
    const LayerKindSetting& kind = *LayerKindForLetter(QLatin1Char(letter));
    shown.append(kind.followsCurrent(configuration) ? QStringLiteral("UseCurrent")
                                                    : LayerLabelText(kind.layer(configuration)));
  }
  return QStringLiteral(
             "_[T]ext(%1)   [D]imension(%2)   [C]omponent(%3)   [H]atch(%4)   [F]ill(%5)   [I]mage(%6)")
      .arg(shown[0], shown[1], shown[2], shown[3], shown[4], shown[5]);
}

QString CSetLayersCommand::GetOptionLine() const {
  return m_kind ? QStringLiteral("[RET]=accept  [-1]=Use.Current.Layer") : QStringLiteral("[RET]=accept");
}

bool CSetLayersCommand::OnChar(unsigned character) {
  if (m_kind || character <= u' ' || character > 0xFFFF)
    return false;
  const QChar letter(static_cast<char16_t>(character));
  if (!letter.isLetter())
    return false;
  // Letters act as they are typed; one that is no kind is dropped.
  if (const LayerKindSetting* kind = LayerKindForLetter(letter)) {
    m_kind = kind;
    ShowLayerList();
  }
  Host().SetPrompt(GetPrompt());
  return true;
}

bool CSetLayersCommand::OnTextInput(const QString& input) {
  ListDialogs().CloseListDialogs();
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (!m_kind) {
    if (IsEscapeTyped())
      return false;  // the processor cancels the command
    if (hasText == 0) {
      EndCommand();
      return true;
    }
    // A macro's option letter arrives as text; any other text is dropped.
    if (text.trimmed().size() == 1)
      m_kind = LayerKindForLetter(text.trimmed().at(0));
    return true;
  }
  if (IsEscapeTyped()) {
    m_kind = nullptr;  // back to the kinds
    return true;
  }
  const QString typed = text.trimmed();
  if (typed == QLatin1String("~")) {
    ShowLayerList();
    return true;
  }
  Settings& configuration = *GetSettingValues();
  const LayerKindSetting& kind = *m_kind;
  if (hasText == 0) {
    m_kind = nullptr;  // the kind keeps what it had
    return true;
  }
  bool isNumber = false;
  const int number = typed.toInt(&isNumber);
  // Any negative number makes the kind follow the current layer.
  const bool followCurrent = isNumber && number < 0;
  int layer = kind.layer(configuration);
  if (followCurrent || GetLayerInput(typed, layer) != 0) {
    if (followCurrent || layer < 0) {
      kind.set(configuration, -1);
    } else {
      kind.set(configuration, layer);
      if (kind.layer(configuration) == layer && !kind.followsCurrent(configuration) && !IsLayerShown(layer))
        ShowLayer(layer, true, true);
    }
    m_kind = nullptr;
  }
  return true;
}

constexpr CommandRow kLayerStatesCommandsRows[] = {
    WithMenu({"YA", CommandIds::kYA, RUNTIME_CLASS(CLayerStatesCommand), "Layer States", "Layers", 9},
             {FrameMenu::kLayer, 1, 140, "Layer States (Load/Save)"}),
    {"/COPYLAYERS", CommandIds::kSlashCOPYLAYERS, RUNTIME_CLASS(CCopyLayerStatesCommand), "Copy Layer States",
     "Layers", 8},
    {"/PASTELAYERS", CommandIds::kSlashPASTELAYERS, RUNTIME_CLASS(CPasteLayerStatesCommand),
     "Paste Layer States", "Layers", 8},
    WithMenu(
        {"BY", CommandIds::kBY, RUNTIME_CLASS(CByLayerStatesDlgCommand), "By-Layer States Dlg", "Layers", 9},
        {FrameMenu::kLayer, 1, 150, "By-Layer States"}),
    WithMenu({"YY", CommandIds::kYY, RUNTIME_CLASS(CSetLayersCommand), "Set Layers", "Layers", 9},
             {FrameMenu::kLayer, 1, 160, "Set Layers"}),
};
COMMAND_FAMILY(LayerStatesCommands, CommandSet::kMain, kLayerStatesCommandsRows)
