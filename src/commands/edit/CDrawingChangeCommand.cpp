// The whole-drawing form of the property change.
#include "commands/edit/CDrawingChangeCommand.h"

#include "app/DrawingDocument.h"
#include "entities/CDrawObject.h"

// Applies one set of property values to the whole current object array, without a selection. Start
// clears the values and gathers them from the drawing, the text and character handlers pass input
// to the base class's option handling, and OnFinish applies the outcome.
IMPLEMENT_SERIAL(CDrawingChangeCommand, CChangeBaseCommand, 1, ClassCategory::plain);

bool CDrawingChangeCommand::Start() {
  ResetValues();
  m_allObjects = true;
  GatherValuesFromDrawing();
  return false;
}

void CDrawingChangeCommand::OnFinish() {
  if (DrawingDocument* document = GetDocument()) {
    CDrawObjectPtrArray objects;
    for (const auto& object : document->GetCurrentObjectArray()) {
      // Erased objects can still sit in the array, so they are filtered out; the list only borrows
      // pointers the array owns.
      if (!object->IsErased())
        objects.Add(object.get());
    }
    ApplyValues(objects);
  }
  CChangeBaseCommand::OnFinish();
}

QString CDrawingChangeCommand::GetTitle() const {
  return QStringLiteral("Change selected entities to:");
}

// A question still pending in the base class takes precedence over the general option prompt.
QString CDrawingChangeCommand::GetPrompt() const {
  const QString pending = GetPendingPrompt();
  return pending.isEmpty() ? GetOptionPrompt(false) : pending;
}

QString CDrawingChangeCommand::GetOptionLine() const {
  const QString pending = GetPendingOptionLine();
  if (!pending.isEmpty())
    return pending;
  return QStringLiteral("[RET]=accept  --  %1")
      .arg(QStringLiteral(
          "Warning: [The whole drawing will Change including objects on hidden and non-editable layers]"));
}

bool CDrawingChangeCommand::OnTextInput(const QString& text) {
  return OnOptionText(text, true, true);
}

bool CDrawingChangeCommand::OnChar(unsigned character) {
  return OnOptionChar(character);
}
