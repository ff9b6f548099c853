// The layer naming commands. The document refuses names another layer
// carries and numbers out of range; a name may not be a whole number.
#include "layers/ui/LayerNameCommands.h"

#include "app/DrawingDocument.h"
#include "commands/PickListDialogs.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CLayerTable.h"
#include "platform/MessageBoxService.h"
#include "util/NumberText.h"

IMPLEMENT_SERIAL(CLayerNameCommand, CBaseLayerCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayerUnNameCommand, CBaseLayerCommand, 1, ClassCategory::plain);

// The two modes clear names stored in objects differently: unused layers are handled one by one
// inside the loop, while un-naming everything is finished by a single pass after it. The dialogs
// are refreshed once at the end, not per layer.
void UnnameLayers(DrawingDocument& document, bool onlyUnused) {
  CLayerTable& table = document.GetLayerTable();
  // The use marks are brought up to date first because IsInUse in the loop decides by them. With
  // old marks a layer that has since received objects could lose its name.
  if (onlyUnused)
    document.RecomputeLayerUse(-1);
  for (int layer = 0; layer < GetLayerLimit(); ++layer) {
    if (!table.HasName(layer) || (onlyUnused && table.IsInUse(layer)))
      continue;
    // Only this layer's name is dropped from the objects, since layers still in use keep theirs
    // and a pass over all objects would take those too.
    if (onlyUnused)
      document.UnnameLayerInObjects(layer, QString());
    document.SetLayerName(layer, QString(), false);
  }
  if (!onlyUnused)
    document.UnnameAllInObjects();
  document.RequestDialogRefresh(true);
}

// ---- "YN"

bool CLayerNameCommand::Start() {
  m_optionState = m_rename = false;
  m_layerNumber = 0;
  ShowLayerList();
  return false;
}

void CLayerNameCommand::OnFinish() {
  RequestDialogRefresh();
  CBaseLayerCommand::OnFinish();
}

QString CLayerNameCommand::GetPrompt() const {
  const QString typed = GetInputText();
  if (m_step == 0)
    return QStringLiteral("Enter Layer Number ( %1 ) > %2").arg(GetSettingValues()->CurrentLayer).arg(typed);
  if (m_optionState) {
    QString name;
    if (DrawingDocument* document = GetDocument())
      document->GetLayerTable().GetLayerName(m_layerNumber, name);
    // The name and the typed text go into one arg call, so they are placed in a single pass.
    // Chained calls would treat a name that contains "%3" as a place marker.
    return QStringLiteral(":Layer %1 is already named: %2 -- [R]ename  [U]n-name  [E]scape> %3")
        .arg(m_layerNumber)
        .arg(name, typed);
  }
  return QStringLiteral("Enter Name for Layer (%1) > %2").arg(m_layerNumber).arg(typed);
}

// While renaming, the old name is shown in brackets, so layer 12 named WALLS gives [WALLS]. If the
// layer no longer has a name, the current layer's is read instead.
QString CLayerNameCommand::GetOptionLine() const {
  if (m_step == 0)
    return QStringLiteral("[RET]=accept");
  DrawingDocument* document = GetDocument();
  if (!m_rename || !document)
    return {};
  const CLayerTable& table = document->GetLayerTable();
  QString name;
  table.GetLayerName(table.HasName(m_layerNumber) ? m_layerNumber : GetSettingValues()->CurrentLayer, name);
  return QStringLiteral("[%1]").arg(name);
}

// One key answers the already-named choice without Enter: "r" is passed on as "R". Outside that
// choice the key is not taken, so the same letters can be typed as part of a name. Characters
// above 0xFFFF are refused because the cast to char16_t would cut them.
bool CLayerNameCommand::OnChar(unsigned character) {
  if (!m_optionState || character > 0xFFFF)
    return false;
  const QChar letter = QChar(char16_t(character)).toUpper();
  if (!QStringLiteral("AELRU").contains(letter))
    return false;
  OnTextInput(QString(letter));
  return true;
}

// Runs right after SetStep(1). An invalid number puts the command back to step 0 with the current
// layer as the number.
void CLayerNameCommand::EnterNameStep() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  if (!CLayerTable::IsValidLayer(m_layerNumber)) {
    m_layerNumber = GetSettingValues()->CurrentLayer;
    SetStep(0);
    return;
  }
  // Typed from the keyboard, a named layer offers its choice first.
  if (!m_rename && document->GetLayerTable().HasName(m_layerNumber) && !IsMacroStarted())
    m_optionState = true;
}

void CLayerNameCommand::Done() {
  RequestDialogRefresh();
  AcceptInput(1);
  EndCommand();
}

// Blank input skips GetStringInput and leaves the name empty, which un-names the layer. If
// GetStringInput fails, the step stays open. Otherwise the command ends through Done, even after a
// refusal message: "12" is refused as a whole number, and the user has to start again.
void CLayerNameCommand::TakeName(const QString& input) {
  DrawingDocument* document = GetDocument();
  const QString text = input.trimmed();
  QString name;
  if (!text.isEmpty() && !GetStringInput(text, name))
    return;
  if (!name.isEmpty() && IsDigits(name)) {
    ShowMessageBox(
        QStringLiteral("The layer name cannot be a whole number, but it may contain numbers in the name."),
        MB_OK);
  } else if (document) {
    QString refusal;
    document->SetLayerName(m_layerNumber, name, true, &refusal);
    if (!refusal.isEmpty())
      ShowMessageBox(refusal, MB_OK);
  }
  Done();
}

// Rename keeps the command at step 1 and only clears the choice, so the next input reaches
// TakeName. Un-naming finishes the command through Done. A and L are accepted as well, although
// the prompt does not list them.
void CLayerNameCommand::TakeOption(QChar letter) {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  switch (letter.unicode()) {
    case 'R':
      m_rename = true;
      m_optionState = false;
      return;
    case 'U': {
      QString refusal;
      document->SetLayerName(m_layerNumber, QString(), true, &refusal);
      if (!refusal.isEmpty())
        ShowMessageBox(refusal, MB_OK);
      Done();
      return;
    }
    case 'E':
      PostCancelCommand();
      return;
    case 'A':
    case 'L': {
      const QString question = letter == QLatin1Char('A')
                                   ? QStringLiteral("Are you sure you want to Un-name all Layers?")
                                   : QStringLiteral("Are you sure you want to Un-name all Unused Layers?");
      if (ShowMessageBox(question, MB_YESNO) == IDYES)
        UnnameLayers(*document, letter == QLatin1Char('L'));
      // Answering No also ends the command; there is no way back to the choice.
      Done();
      return;
    }
    default:
      return;
  }
}

bool CLayerNameCommand::OnTextInput(const QString& input) {
  QString text = input;
  if (text != QLatin1String("~"))
    ListDialogs().CloseListDialogs();
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped())
    return false;  // the processor cancels the command
  if (m_step == 0) {
    // Preset with the current layer, so Enter alone takes it: with current layer 5, empty input
    // continues to step 1 for layer 5.
    int layer = GetSettingValues()->CurrentLayer;
    // A refused number was told and the step stays.
    const bool taken = hasText == 0 || GetLayerInput(text, layer) != 0;
    m_layerNumber = layer;
    if (taken && text != QLatin1String("~") && text != QLatin1String("=") && !IsLikePickPending()) {
      SetStep(1);
      EnterNameStep();
    }
  } else if (m_optionState) {
    // Only the first letter counts, so "rename" works like "R". Empty input leaves the choice on
    // offer.
    if (hasText != 0)
      TakeOption(text.at(0).toUpper());
  } else {
    TakeName(hasText == 0 ? QString() : text);
  }
  EndTextInput(text, 1);
  return true;
}

// ---- "YU"

QString CLayerUnNameCommand::GetPrompt() const {
  if (m_step == 0)
    return QStringLiteral("Un-Name:  [S]elect.layers  [U]nused.layers  [A]ll.layers>");
  return QStringLiteral("Enter Layer Number > %1").arg(GetInputText());
}

QString CLayerUnNameCommand::GetOptionLine() const {
  return m_step == 1 ? QStringLiteral("[ESC]=when.finished") : QString();
}

bool CLayerUnNameCommand::OnChar(unsigned character) {
  if (m_step != 0 || character > 0xFFFF)
    return false;
  const QChar letter = QChar(char16_t(character)).toUpper();
  if (!QStringLiteral("ASU").contains(letter))
    return false;
  OnTextInput(QString(letter));
  return true;
}

// Step 0 picks the mode. A and U do their work and end the command, while S moves to step 1, which
// handles one layer per input and repeats until Escape.
bool CLayerUnNameCommand::OnTextInput(const QString& input) {
  QString text = input;
  if (text != QLatin1String("~"))
    ListDialogs().CloseListDialogs();
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped())
    return false;  // at step 1 the normal way to finish
  DrawingDocument* document = GetDocument();
  if (document && hasText != 0) {
    if (m_step == 0) {
      const QChar letter = text.at(0).toUpper();
      if (letter == QLatin1Char('S')) {
        SetStep(1);
        ShowLayerList();
      } else if (letter == QLatin1Char('A') || letter == QLatin1Char('U')) {
        UnnameLayers(*document, letter == QLatin1Char('U'));
        EndCommand();
      }
    } else {
      int layer = GetSettingValues()->CurrentLayer;
      if (GetLayerInput(text, layer) && CLayerTable::IsValidLayer(layer) && !IsLikePickPending()) {
        m_layerNumber = layer;
        document->UnnameLayer(layer, true);
      } else if (text.trimmed() == QLatin1String("-1")) {
        RefuseLayerOutOfRange(text);
      }
    }
  }
  EndTextInput(text, 1);
  return true;
}
