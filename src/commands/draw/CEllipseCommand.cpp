// "EP": the major axis by its two ends, then the minor axis by a point or a
// typed radius; the ellipse follows the cursor.
#include "commands/draw/CEllipseCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "commands/draw/ArcCircleCommands.h"
#include "entities/CEllipse.h"
#include "entities/DrawObjectArray.h"
#include "util/NumberText.h"

#include <QLocale>

// Turns three picks into an ellipse: the axis points are held in m_axes, and the shape is rebuilt
// from them on each cursor move of the last step. A typed radius is converted to a pick and takes
// the same path as a click. Drawing the band a second time removes it, so the handlers erase
// before they change the step or an axis point. With m_add off, the last pick adds nothing and the
// ellipse waits for TakeEllipse.
IMPLEMENT_SERIAL(CEllipseCommand, CCommand, 1, ClassCategory::plain);

CEllipseCommand::CEllipseCommand() = default;
CEllipseCommand::~CEllipseCommand() = default;

// m_add is left as it is, so adding can be switched off before the command starts.
bool CEllipseCommand::Start() {
  m_ellipse.reset();
  m_firstMove = false;
  return false;
}

void CEllipseCommand::OnCancel() {
  EraseRubberBand();
  m_ellipse.reset();
  CCommand::OnCancel();
}

QString CEllipseCommand::GetTitle() const {
  return QStringLiteral("Ellipse");
}

QString CEllipseCommand::GetPrompt() const {
  QString prompt;
  switch (m_step) {
    case 0:
      prompt = QStringLiteral("Enter first point of Major axis> ");
      break;
    case 1:
      prompt = QStringLiteral("Enter second point of Major axis> ");
      break;
    default:
      prompt = QStringLiteral("Enter point of the Minor axis> ");
      break;
  }
  return prompt + GetInputText();
}

QString CEllipseCommand::GetOptionLine() const {
  if (m_step == 2)
    return QStringLiteral("[Hint]: Use direct distance to set Minor Axis radius");
  return {};
}

CEllipse* CEllipseCommand::BuildEllipse() {
  LoadCurrentProperties();
  return UpdateAxisEllipse();
}

// Rebuilds first, so the result has the latest axis points and properties even if the cursor never
// moved after the last pick. The move leaves m_ellipse empty, and GetPreviewObjects then offers
// nothing.
std::unique_ptr<CEllipse> CEllipseCommand::TakeEllipse() {
  BuildEllipse();
  return std::move(m_ellipse);
}

CCommandResult CEllipseCommand::OnPointInput(const CFPoint& point) {
  EraseRubberBand();
  const int step = NextStep();
  if (!TakeAxisPoint(step, point))
    return {};
  if (step < 2) {
    m_firstMove = m_firstMove || step == 1;
    return {};
  }
  if (m_add) {
    DrawingTransaction change = BeginChange(kUndoAdd);
    change.Add(std::unique_ptr<CDrawObject>(TakeEllipse()));
    change.Commit();
    SetCurrentLayer(GetLayer());
  }
  return CCommandResult(CCommandResult::kDone);
}

bool CEllipseCommand::OnTextInput(const QString& text) {
  // A plain number at the minor step is the minor radius.
  bool isNumber = false;
  const double radius = ParseCNumber(text.trimmed(), &isNumber);
  if (m_step >= 2 && isNumber) {
    const CFPoint pick = m_axes.MinorPickAtRadius(radius);
    PostPointInput(pick.x, pick.y, false);
    return true;
  }
  return CCommand::OnTextInput(text);
}

void CEllipseCommand::DrawBand() {
  if (m_step >= 1)
    DrawAxisBand();
}

void CEllipseCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step < 1)
    return;
  if (m_step >= 2 && m_firstMove) {
    // Relative entry of the minor point is measured from the centre.
    m_firstMove = false;
    if (CommandView* view = GetCommandView())
      view->SetCursorPoint(m_axes.Centre(), true);
  }
  EraseRubberBand();
  if (m_step == 1) {
    m_axes.major2 = point;
  } else {
    m_axes.ComputeMinorAxis(point);
    BuildEllipse();
  }
  DrawBand();
  m_rubberLineDrawn = true;
}

void CEllipseCommand::EraseRubberBand() {
  if (m_rubberLineDrawn)
    DrawBand();
  m_rubberLineDrawn = false;
}

void CEllipseCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (m_step < 2 || !m_ellipse)
    return;
  // The array gets a bare pointer while m_previewCopy keeps ownership, so the pointer is good only
  // until a later call replaces the clone.
  m_previewCopy = m_ellipse->Clone();
  objects.Add(m_previewCopy.get());
}
