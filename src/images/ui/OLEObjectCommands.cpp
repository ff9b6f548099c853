// The OLE object commands and their rows.
#include "images/ui/OLEObjectCommands.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "config/ui/MessageBoxRoutine.h"
#include "geometry/CFRect.h"
#include "images/COLEObject.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

// Runs the commands on stored OLE objects and enters them in the command table. Those that would
// need an OLE server end within Start, after at most a message. Only the resize goes on: Start
// keeps the current object, two point inputs give the corners, and a changed copy then replaces
// the object in one transaction. Between the points the mouse draws a rubber rectangle, which has
// to be erased before the corners change or the command ends.
IMPLEMENT_SERIAL(CInsertOLEObjectCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CPasteOLEObjectCommand, CInsertOLEObjectCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CResizeOLEObjectCommand, CInsertOLEObjectCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(COpenOLEObjectCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CUpdateOLEObjectCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The processor's current object when it is a live OLE object.
COLEObject* CurrentOLEObject(const CCommand& command) {
  CCommandProcessor* processor = command.GetProcessor();
  CDrawObject* object = processor ? processor->GetCurrentObject() : nullptr;
  // The type code test is what makes the static_cast below valid.
  if (!object || object->GetTypeCode() != EntityType::kOleObject || object->IsErased())
    return nullptr;
  return static_cast<COLEObject*>(object);
}

void TellOLEUnavailable() { ShowMessageBox(OLEUnavailableMessage(), MB_OK | MB_ICONINFORMATION); }

}  // namespace

const QString& OLEUnavailableMessage() {
  static const QString kText = QStringLiteral("OLE objects cannot be created or edited on this system");
  return kText;
}

bool CInsertOLEObjectCommand::Start() {
  TellOLEUnavailable();
  return true;
}

QString CResizeOLEObjectCommand::GetPrompt() const {
  return (GetStep() == 0 ? QStringLiteral("Enter first corner> ") : QStringLiteral("Enter next corner> ")) +
         GetInputText();
}

// Without a live OLE object the command ends here, so the point steps can rely on m_object.
bool CResizeOLEObjectCommand::Start() {
  m_object = CurrentOLEObject(*this);
  return m_object == nullptr;
}

CCommandResult CResizeOLEObjectCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() == 0) {
    // Both corners start equal, so the rubber rectangle has defined ends before the first mouse
    // move.
    m_firstCorner = m_cursor = point;
    NextStep();
    return {};
  }
  EraseRubberBand();
  // A refused second corner leaves the step as it is, and another point can be given.
  if (RefuseEqualPoints(m_firstCorner, point, false))
    return {};
  // Either way round: the rectangle starts from its lower-left corner.
  const CFRect box(m_firstCorner, point);
  std::unique_ptr<CDrawObject> copy = m_object->Clone();
  auto& resized = static_cast<COLEObject&>(*copy);
  // Corners (8, 1) and (2, 5) give vertex 0 = (2, 1) and vertex 1 = (8, 5).
  resized.SetVertex(0, box.BottomLeft());
  resized.SetVertex(1, box.TopRight());
  resized.FitToItemExtent();
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(m_object, std::move(copy));
  change.Commit();
  return CCommandResult(CCommandResult::kDone);
}

void CResizeOLEObjectCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() == 0)
    return;
  // Erased with the old m_cursor, so this must come before the new position is stored.
  EraseRubberBand();
  m_cursor = point;
  DrawRubberRect(m_firstCorner, m_cursor);
  m_rectangleShown = true;
}

// Drawing the same rectangle a second time removes it; the flag keeps a repeated call from drawing
// it anew.
void CResizeOLEObjectCommand::EraseRubberBand() {
  if (m_rectangleShown)
    DrawRubberRect(m_firstCorner, m_cursor);
  m_rectangleShown = false;
}

void CResizeOLEObjectCommand::OnCancel() {
  EraseRubberBand();
  CCommand::OnCancel();
}

// Ends silently when the current object is not a live OLE object.
bool COpenOLEObjectCommand::Start() {
  if (CurrentOLEObject(*this))
    TellOLEUnavailable();
  return true;
}

bool CUpdateOLEObjectCommand::Start() {
  if (CurrentOLEObject(*this))
    TellOLEUnavailable();
  return true;
}

namespace {

constexpr CommandRow kOLEObjectCommandRows[] = {
    {"IO", CommandIds::kIO, RUNTIME_CLASS(CInsertOLEObjectCommand), "Insert OLE Object", "Edit", 5},
    {"KO", CommandIds::kKO, RUNTIME_CLASS(CPasteOLEObjectCommand), "Paste OLE", "Edit", 5},
    {".OLERESIZE", CommandIds::kDotOLERESIZE, RUNTIME_CLASS(CResizeOLEObjectCommand)},
    {".OLEOPEN", CommandIds::kDotOLEOPEN, RUNTIME_CLASS(COpenOLEObjectCommand)},
    {".OLEUPDATE", CommandIds::kDotOLEUPDATE, RUNTIME_CLASS(CUpdateOLEObjectCommand)},
};

}  // namespace

COMMAND_FAMILY(OLEObjectCommands, CommandSet::kMain, kOLEObjectCommandRows)
