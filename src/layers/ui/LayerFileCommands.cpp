// The layer save and load commands.
#include "layers/ui/LayerFileCommands.h"

#include "app/CVantroDoc.h"
#include "commands/CommandHost.h"
#include "commands/PickListDialogs.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/FileDialogService.h"
#include "drawing/ui/DrawingSaveCommands.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArrayUtilities.h"
#include "layers/LayerEntry.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"

#include <QFileInfo>

IMPLEMENT_SERIAL(CLayerSaveCommand, CBaseLayerCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayerLoadCommand, CBaseLayerCommand, 1, ClassCategory::plain);

namespace {

// The table's names set aside while the file is written, given back however
// the write ends.
class LayerNamesAside {
public:
  LayerNamesAside(CLayerTable& table, int layer, const QString& name) : m_table(table), m_saved(table.GetNames()) {
    Clear();
    if (layer >= 0)
      m_table.SetLayerName(layer, name);
  }
  ~LayerNamesAside() {
    Clear();
    for (const CLayerName& entry : m_saved)
      m_table.SetLayerName(entry.Layer, entry.Name);
  }
  LayerNamesAside(const LayerNamesAside&) = delete;
  LayerNamesAside& operator=(const LayerNamesAside&) = delete;

private:
  void Clear() {
    const std::vector<CLayerName> names = m_table.GetNames();
    for (const CLayerName& entry : names)
      m_table.SetLayerName(entry.Layer, QString());
  }
  CLayerTable& m_table;
  std::vector<CLayerName> m_saved;
};

}  // namespace

HighlightOnly::HighlightOnly(DrawingDocument& document, const CDrawObjectPtrArray& objects)
    : m_objects(objects) {
  for (const std::unique_ptr<CDrawObject>& owned : document.GetObjects()) {
    if (owned->IsHighlighted()) {
      m_before.Add(owned.get());
      owned->SetHighlighted(false);
    }
  }
  for (CDrawObject* object : objects)
    object->SetHighlighted(true);
}

HighlightOnly::~HighlightOnly() {
  for (CDrawObject* object : m_objects)
    object->SetHighlighted(false);
  for (CDrawObject* object : m_before)
    object->SetHighlighted(true);
}

bool SaveObjectsAsDrawing(DrawingDocument& document, const CDrawObjectPtrArray& objects, int enteredLayer,
                          const QString& label) {
  Settings* configuration = GetSettingValues();
  const QString drawing = QFileInfo(document.GetPathName()).completeBaseName();
  FileDialogRequest request;
  request.open = false;
  request.title = QStringLiteral("Selection Save Drawing");
  request.filter = QStringLiteral("Trelvar Drawings (*.zqd)|*.zqd||");
  request.defaultExtension = QStringLiteral("zqd");
  request.initialFolder = configuration->DrawingPath;
  request.initialFileName = QStringLiteral("%1-%2").arg(drawing.isEmpty() ? document.GetTitle() : drawing, label);
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return false;
  QString path = answer.paths.front();
  if (QFileInfo(path).suffix().isEmpty())
    path += QStringLiteral(".zqd");
  configuration->DrawingPath = QFileInfo(path).absolutePath() + QLatin1Char('/');
  if (QFileInfo::exists(path)) {
    const int choice = CDrawingSaveCommand::AskOverwrite(path, false);
    if (choice == IDCANCEL)
      return false;
    if (choice == CDrawingSaveCommand::kBackup && !CDrawingSaveCommand::MakeBackup(path))
      return false;
  }
  FileResult result;
  {
    const HighlightOnly highlighted(document, objects);
    const LayerNamesAside aside(document.GetLayerTable(), enteredLayer, label);
    result = CVantroDoc::Whole(document).SaveNativeDrawing(path, true, CVantroDoc::kOwnVersion);
  }
  if (!result) {
    ShowMessageBox(QStringLiteral("Problem accessing %1\n%2").arg(path, result.ErrorText()), MB_OK);
    return false;
  }
  return true;
}

// ---- "YS"

bool CLayerSaveCommand::Start() {
  ShowLayerList();
  return false;
}

QString CLayerSaveCommand::GetPrompt() const {
  return QStringLiteral("Enter Layer to Save> %1").arg(GetInputText());
}

bool CLayerSaveCommand::OnTextInput(const QString& input) {
  DrawingDocument* document = GetDocument();
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped() || !document)
    return false;
  ListDialogs().CloseListDialogs();
  if (hasText == 0)
    text = QString::number(GetSettingValues()->CurrentLayer);
  std::vector<uint32_t> numbers;
  if (ClassifyLayerEntry(text, GetLayerLimit(), numbers) == LayerEntryKind::List) {
    for (const uint32_t layer : numbers) {
      if (CLayerTable::IsValidLayer(int(layer)))
        m_layers.push_back(int(layer));
    }
  } else {
    int layer = -1;
    const QString single = numbers.size() == 1 ? QString::number(numbers.front()) : text;
    if (!GetLayerInput(single, layer) || !CLayerTable::IsValidLayer(layer)) {
      EndTextInput(text, 1);  // not a layer: the command waits for another entry
      return true;
    }
    m_entered = layer;
    m_layers.push_back(layer);
  }
  CollectObjectsOnLayers(m_objects, m_layers);
  ApplySelectionFilter(m_objects, false, false, GetCommandId());
  if (m_entered >= 0)
    document->GetLayerTable().GetLayerName(m_entered, m_label);
  EndCommand();
  return true;
}

void CLayerSaveCommand::OnFinish() {
  if (m_objects.IsEmpty()) {
    if (!m_layers.empty())
      ShowNotFoundWarning(QStringLiteral("There is no drawing to save."));
    CBaseLayerCommand::OnFinish();
    return;
  }
  HighlightObjects(m_objects);
  if (DrawingDocument* document = GetDocument())
    SaveObjectsAsDrawing(*document, m_objects, m_entered, m_label);
  UnhighlightObjects(m_objects);
  RedrawObjects(m_objects, false);
  CBaseLayerCommand::OnFinish();
}

// ---- "YL"

bool CLayerLoadCommand::Start() {
  ShowLayerList();
  return false;
}

QString CLayerLoadCommand::GetPrompt() const {
  return QStringLiteral("Enter Load Layer> %1").arg(GetInputText());
}

bool CLayerLoadCommand::OnTextInput(const QString& input) {
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped())
    return false;
  int layer = -1;
  if (hasText != 0 && GetLayerInput(text, layer) && CLayerTable::IsValidLayer(layer)) {
    ListDialogs().CloseListDialogs();
    m_layer = layer;
    EndCommand();
    return true;
  }
  if (text.trimmed() == QLatin1String("-1"))
    RefuseLayerOutOfRange(text);
  EndTextInput(text, 1);
  return true;
}

void CLayerLoadCommand::OnFinish() {
  if (m_layer >= 0) {
    if (DrawingDocument* document = GetDocument())
      CVantroDoc::Whole(document)->SetLayerLoadTarget(m_layer);
    Host().PostCommand(int(CommandIds::kSlashLAYERLOAD));
  }
  CBaseLayerCommand::OnFinish();
}
