// The typed layer move and copy commands.
#include "layers/ui/LayerMoveCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/PickListDialogs.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArrayUtilities.h"
#include "layers/LayerEntry.h"
#include "layers/ui/LayerMove.h"
#include "platform/MessageBoxService.h"

// Runs the typed move and copy as two steps: step 0 takes source layers and highlights their
// objects, step 1 takes the destination. OnTextInput sends the entry to TakeSources or
// TakeDestination, which fill m_sources, m_objects and m_destination; no object changes layer
// until OnFinish hands the list to PlaceObjectsOnLayer. OnCancel drops the highlight and the list
// instead. The copy command shares all of this and differs by m_move being false.
IMPLEMENT_SERIAL(CLayerMoveCommand, CBaseLayerCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayerCopyCommand, CLayerMoveCommand, 1, ClassCategory::plain);

bool CLayerMoveCommand::Start() {
  // A layer row's menu gave the layer: the command asks for the destination.
  if (CCommandProcessor* processor = GetProcessor()) {
    if (const std::optional<int> layer = processor->TakeLayerArgument())
      TakeSources(QString::number(*layer));
  }
  ShowLayerList();
  return false;
}

QString CLayerMoveCommand::GetTitle() const {
  return m_move ? QStringLiteral("Move Layers") : QStringLiteral("Copy Layers");
}

QString CLayerMoveCommand::GetPrompt() const {
  return GetStep() == 0 ? QStringLiteral("Enter Layer> %1").arg(GetInputText())
                        : QStringLiteral("Enter Destination Layer> %1").arg(GetInputText());
}

bool CLayerMoveCommand::OnTextInput(const QString& input) {
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped())
    return false;
  ListDialogs().CloseListDialogs();
  if (GetStep() == 0) {
    if (hasText != 0)
      TakeSources(text);
    EndTextInput(text, 1);
    return true;
  }
  if (hasText == 0) {
    m_destination = -1;  // Enter: the command ends with nothing moved
    EndCommand();
    return true;
  }
  TakeDestination(text);
  EndTextInput(text, 1);
  return true;
}

// An entry read as a list drops numbers that are no valid layer; a lone entry goes through
// GetLayerInput, and a bad one returns with the step unchanged. A lone layer without objects gets
// the message and still moves on to step 1, while a list without objects does not advance.
void CLayerMoveCommand::TakeSources(const QString& text) {
  std::vector<uint32_t> numbers;
  bool single = false;
  if (ClassifyLayerEntry(text, GetLayerLimit(), numbers) == LayerEntryKind::List) {
    for (const uint32_t layer : numbers) {
      if (CLayerTable::IsValidLayer(int(layer)))
        m_sources.push_back(int(layer));
    }
  } else {
    int layer = -1;
    const QString typed = numbers.size() == 1 ? QString::number(numbers.front()) : text;
    if (!GetLayerInput(typed, layer) || !CLayerTable::IsValidLayer(layer))
      return;
    m_sources.push_back(layer);
    single = true;
  }
  CDrawObjectPtrArray objects;
  CollectObjectsOnLayers(objects, m_sources);
  ApplySelectionFilter(objects, false, false, GetCommandId());
  if (!objects.IsEmpty()) {
    m_objects = objects;
    HighlightObjects(m_objects);
    SetStep(1);
  } else if (single) {
    ShowPromptMessage(QStringLiteral("[No objects selected on layer: %1]").arg(m_sources.back()));
    SetStep(1);
  }
}

// Each refusal returns without ending the command, so m_destination stays -1 and another layer can
// be typed; only an accepted layer is stored and ends it.
void CLayerMoveCommand::TakeDestination(const QString& text) {
  int layer = -1;
  if (!GetLayerInput(text, layer) || !CLayerTable::IsValidLayer(layer)) {
    if (text.trimmed() == QLatin1String("-1"))
      RefuseLayerOutOfRange(text);  // every layer is no destination
    return;
  }
  DrawingDocument* document = GetDocument();
  if (document && document->GetLayerTable().IsProtected(layer)) {
    ShowMessageBox(QStringLiteral("This layer is protected. Try again."), MB_OK);
    return;
  }
  m_destination = layer;
  EndCommand();
}

void CLayerMoveCommand::MoveLayerNames() {
  CLayerTable& table = GetDocument()->GetLayerTable();
  // Read before the loop changes any name. With sources 3 (named A) and 7 (named B) going to
  // unnamed 9, both lose their names and 9 becomes A; if 3 had no name, 9 would stay unnamed.
  const bool destinationNamed = table.HasName(m_destination);
  for (size_t i = 0; i < m_sources.size(); ++i) {
    const int source = m_sources[i];
    if (source == m_destination || !table.HasName(source))
      continue;
    QString name;
    table.GetLayerName(source, name);
    table.SetLayerName(source, QString());
    if (i == 0 && !destinationNamed)
      table.SetLayerName(m_destination, name);
  }
}

void CLayerMoveCommand::OnFinish() {
  DrawingDocument* document = GetDocument();
  UnhighlightObjects(m_objects);
  // m_destination is still -1 when Enter ended the command, and m_objects is empty when the lone
  // source layer held nothing; either way neither names nor objects move.
  if (document && !m_objects.IsEmpty() && m_destination >= 0) {
    if (m_move && GetSettingValues()->MoveLayerNameWithData)
      MoveLayerNames();
    PlaceObjectsOnLayer(*document, m_objects, m_destination, !m_move);
  }
  m_objects.RemoveAll();
  CBaseLayerCommand::OnFinish();
}

void CLayerMoveCommand::OnCancel() {
  UnhighlightObjects(m_objects);
  m_objects.RemoveAll();
  CBaseLayerCommand::OnCancel();
}
