/*
 * Turns one typed elevation, or a bare Enter, into a single vertical shift for the whole
 * selection. Start measures the lowest and highest elevation first; the option line shows them and
 * both reply handlers compute the offset from the lowest, so it has to run before either. The
 * handlers differ only in the offset they set, and both then call ApplyOffset and end the command.
 */
#include "survey/ui/ElevationOffsetCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "entities/TerrainFaces.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

IMPLEMENT_SERIAL(CSelectionElevationCommand, CCommand, 1, ClassCategory::plain);

namespace {
namespace elevation_offset_detail {


// Measuring in Start and moving in ApplyOffset share this test, so the range shown covers the same
// kinds of object that are moved. Other selected objects are passed over.
bool TakesOffset(const CDrawObject& object) {
  return IsSurfaceFace(object) || object.GetTypeCode() == EntityType::kPoint;
}

}  // namespace elevation_offset_detail
}  // namespace

QString CSelectionElevationCommand::GetPrompt() const {
  return QStringLiteral("Enter Minimum Elevation for selected objects> ");
}

QString CSelectionElevationCommand::GetOptionLine() const {
  const Settings* config = GetSettingValues();
  return QStringLiteral("[RET]=[move.to.ground.plane]  --  Elevation (Min: %1 , Max: %2)")
      .arg(FormatDistance(m_lowest, config->DecimalValue, false, false),
           FormatDistance(m_highest, config->DecimalValue, false, false));
}

bool CSelectionElevationCommand::Start() {
  m_offset = 0.0;
  if (GetDocument() == nullptr || !GetSelectedObjects(m_objects))
    return true;
  Box3D box;
  for (CDrawObject* object : m_objects.Objects()) {
    if (!elevation_offset_detail::TakesOffset(*object))
      continue;
    Box3D own;
    object->Get3DVertices(own);
    // An object without a valid box adds nothing, so it cannot distort the lowest elevation.
    if (own.IsValid())
      box.AddBox(own.GetMin().x, own.GetMin().y, own.GetMin().z, own.GetMax().x, own.GetMax().y, own.GetMax().z);
  }
  if (box.IsValid()) {
    m_lowest = box.GetMin().z;
    m_highest = box.GetMax().z;
  }
  return false;
}

bool CSelectionElevationCommand::OnTextInput(const QString& text) {
  if (text.trimmed().isEmpty())
    return OnEnterKey();
  // With the lowest at 12 and 10 typed, the offset is 12 - 10 = 2, and a vertex at 15 goes to 13.
  double value = 0.0;
  // A text that is no length leaves the offset at 0: nothing moves.
  if (GetDistanceInput(text, value) == 1)
    m_offset = m_lowest - value;
  ApplyOffset();
  EndCommand();
  return true;
}

bool CSelectionElevationCommand::OnEnterKey() {
  // Subtracting the lowest elevation itself brings it to 0: with the lowest at 12, a vertex at 15
  // ends at 3.
  m_offset = m_lowest;
  ApplyOffset();
  EndCommand();
  return true;
}

void CSelectionElevationCommand::ApplyOffset() {
  if (m_offset == 0.0)
    return;
  // Through a change step, so the drawing is marked changed and Undo puts the elevations back.
  DrawingTransaction change = BeginChange(kUndoChange);
  for (CDrawObject* object : m_objects.Objects()) {
    if (!elevation_offset_detail::TakesOffset(*object) || object->GetVertexCount() == 0)
      continue;
    // The shift is made on a copy that is handed to the change with the original. Only z differs;
    // x and y are written back as read.
    std::unique_ptr<CDrawObject> moved = object->Clone();
    for (int i = 0; i < moved->GetVertexCount(); ++i) {
      Point3D p;
      moved->Get3DVertex(p, i);
      moved->Set3DVertex(i, p.x, p.y, p.z - m_offset);
    }
    moved->SetHighlighted(false);
    object->SetHighlighted(false);
    change.Modify(object, std::move(moved));
  }
  change.Commit();
}

constexpr CommandRow kElevationOffsetCommandsRows[] = {
    {".S5", CommandIds::kDotS5, RUNTIME_CLASS(CSelectionElevationCommand)},
};
COMMAND_FAMILY(ElevationOffsetCommands, CommandSet::kSurvey, kElevationOffsetCommandsRows)
