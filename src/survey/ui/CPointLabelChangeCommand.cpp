#include "survey/ui/CPointLabelChangeCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "entities/CPointObject.h"
#include "platform/RuntimeClass.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "survey/ui/PointLabelDialogs.h"
#include "survey/ui/TinCommands.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

IMPLEMENT_SERIAL(CSelectionPointLabelChangeCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The configuration's label record, font and marker come back whatever happens:
// the dialog's settings reach only the selected points.
class LabelSettingsScope {
public:
  LabelSettingsScope() : m_saved(GetFieldToFinishSettings()) {}
  ~LabelSettingsScope() {
    FieldToFinishSettings& f2f = GetFieldToFinishSettings();
    f2f.ElevMarkerName = m_saved.ElevMarkerName;
    f2f.Font = m_saved.Font;
    f2f.Vars = m_saved.Vars;
  }
  LabelSettingsScope(const LabelSettingsScope&) = delete;
  LabelSettingsScope& operator=(const LabelSettingsScope&) = delete;

private:
  FieldToFinishSettings m_saved;
};

}  // namespace

CSelectionPointLabelChangeCommand::~CSelectionPointLabelChangeCommand() {
  ClearUsedSelection(*this, m_objects);
}

bool CSelectionPointLabelChangeCommand::Start() {
  // An empty selection: the framework's message, and the command ends.
  if (GetDocument() == nullptr || !GetSelectedObjects(m_objects))
    return true;
  // The selection's highlight is drawn before the dialog opens.
  SetCommandTimer(kStartDelayMs);
  return false;
}

void CSelectionPointLabelChangeCommand::OnCommandTimer(unsigned id) {
  if (id != kTickTimer)
    return;
  UpdatePointLabels();
  PostCancelCommand();
}

bool CSelectionPointLabelChangeCommand::UpdatePointLabels() {
  DrawingDocument* document = GetDocument();
  if (document == nullptr || m_objects.IsEmpty() || m_objects[0]->GetTypeCode() != EntityType::kPoint)
    return false;
  auto* first = static_cast<CPointObject*>(m_objects[0]);
  const LabelSettingsScope restore;
  FieldToFinishSettings& f2f = GetFieldToFinishSettings();
  // The dialog shows the first point's settings, or the current ones when it has none.
  F2FVarsRecord record = f2f.Vars.ToRecord();
  QString font = f2f.Font;
  QString marker = f2f.ElevMarkerName;
  if (first->LoadLabelSettings(record, font, marker)) {
    f2f.Vars = F2FVars::FromRecord(record);
    f2f.Font = font;
    f2f.ElevMarkerName = marker;
  }
  QString description;
  first->GetDescription(description);
  bool editDescription = false;
  bool moveToPointLayer = false;
  if (!OpenPointLabelChange(description, editDescription, moveToPointLayer))
    return false;

  DrawingTransaction change = BeginChange(kUndoChange);
  CDrawObjectPtrArray oldLabels;
  CDrawObjectArray newLabels;
  CDrawObjectPtrArray changedPoints;
  const bool dynamic = f2f.UseDynamicLabels != 0;
  for (CDrawObject* object : m_objects.Objects()) {
    if (object->GetTypeCode() != EntityType::kPoint || object->IsErased())
      continue;
    std::unique_ptr<CDrawObject> copy = object->Clone();
    copy->SetHighlighted(false);
    changedPoints.Add(copy.get());
    auto* point = static_cast<CPointObject*>(copy.get());
    // Texts placed apart from the point (by the point commands or the loader) go.
    if (!point->HasLabelSettings())
      CollectPointLabels(document->GetObjectArray(), *object, oldLabels);
    if (moveToPointLayer) {
      // Stays for the points that follow, until the settings come back.
      f2f.Vars.LabelLayer.fill(object->GetLayer());
    }
    if (editDescription)
      point->SetDescription(description);
    const F2FVarsRecord edited = f2f.Vars.ToRecord();
    if (!dynamic) {
      // Static texts of the edited settings; the point then draws none itself.
      point->StoreLabelSettings(true, edited, f2f.Font, f2f.ElevMarkerName);
      CDrawObjectArray clones;
      CDrawObjectPtrArray shared;
      point->GetLabels(clones, shared, true, true);
      newLabels.TakeAll(clones);
    }
    point->StoreLabelSettings(dynamic, edited, f2f.Font, f2f.ElevMarkerName);
    change.Modify(object, std::move(copy));
  }
  GetSettingValues()->DisplayPoints = 1;
  change.Erase(oldLabels);
  change.Add(newLabels);
  const bool changed = change.Commit().level != 0;
  CloseEditScope();
  if (changed)
    SetMacroEntityList(changedPoints);
  return changed;
}

constexpr CommandRow kPointLabelChangeCommandsRows[] = {
    {".S17", CommandIds::kDotS17, RUNTIME_CLASS(CSelectionPointLabelChangeCommand)},
};
COMMAND_FAMILY(PointLabelChangeCommands, CommandSet::kSurvey, kPointLabelChangeCommandsRows)
