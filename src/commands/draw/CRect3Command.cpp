/*
 * Builds a rectangle at any angle from two baseline points and a third point that ProjectCorner
 * turns into a corner. Typed heights and Enter add nothing themselves: they work out a corner and
 * post it as a point, so OnPointInput stays the one place where the four lines enter the drawing.
 * Corners derives the whole shape from m_first, m_second and m_corner, and both the preview and
 * the final lines are made from it.
 */
#include "commands/draw/CRect3Command.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandChars.h"
#include "commands/draw/CRectCommand.h"
#include "config/LengthUnits.h"
#include "entities/CLine.h"
#include "geometry/CFTransform.h"
#include "commands/CMacroProcessor.h"
#include "util/NumberText.h"

#include <QLocale>

#include <cmath>

IMPLEMENT_SERIAL(CRect3Command, CCommand, 1, ClassCategory::plain);

QString CRect3Command::GetTitle() const {
  return QStringLiteral("Rectangle (3-point)");
}

QString CRect3Command::GetPrompt() const {
  QString prompt = m_step == 0   ? QStringLiteral("Enter 1st baseline point > ")
                   : m_step == 1 ? QStringLiteral("Enter 2nd baseline point > ")
                                 : QStringLiteral("Enter corner point> ");
  return prompt + GetInputText();
}

QString CRect3Command::GetOptionLine() const {
  // A baseline of zero length has no square to offer.
  if (m_step != 2 || m_baseLength == 0.0)
    return {};
  return QStringLiteral("[RET].=_%1 square").arg(DistanceToText(m_baseLength, true));
}

std::array<CFPoint, 4> CRect3Command::Corners() const {
  // The fourth corner completes the parallelogram: (0,0), (4,0) and (4,3) give (4+0-4, 3+0-0) =
  // (0,3).
  const CFPoint fourth(m_corner.x + m_first.x - m_second.x, m_corner.y + m_first.y - m_second.y);
  return {m_first, m_second, m_corner, fourth};
}

CCommandResult CRect3Command::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  if (step == 0) {
    TakeFirstPoint(point);
    return {};
  }
  if (step == 1) {
    EraseRubberBand();
    TakeSecondPoint(point, std::hypot(point.x - m_first.x, point.y - m_first.y));
    return {};
  }
  if (step != 2)
    return {};
  // The preview is built from m_corner, so it goes before the corner changes.
  EraseRubberBand();
  m_corner = ProjectCorner(m_first, m_second, point);
  LoadCurrentProperties();
  DrawingTransaction change = BeginChange(kUndoAdd);
  for (auto& side : RectangleSides(Corners(), GetLayer(), GetColor(), GetWidth(), GetLinetype()))
    change.Add(std::move(side));
  change.Commit();
  SetCurrentLayer(GetLayer());
  return CCommandResult(CCommandResult::kDone);
}

void CRect3Command::XorDrawCornerShape() {
  LoadCurrentProperties();
  // The array takes raw pointers while m_previewSides owns the lines. Each rebuild, here or in
  // GetPreviewObjects, ends the life of the lines handed out before.
  m_previewSides = RectangleSides(Corners(), GetLayer(), GetColor(), GetWidth(), GetLinetype());
  CDrawObjectPtrArray sides;
  for (const auto& side : m_previewSides)
    sides.Add(side.get());
  XorDrawObjects(sides, CFTransform());
}

void CRect3Command::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  LoadCurrentProperties();
  m_previewSides.clear();
  if (m_step == 1)
    m_previewSides.push_back(
        std::make_unique<CLine>(m_first, m_second, GetLayer(), GetColor(), GetWidth(), GetLinetype()));
  else
    m_previewSides = RectangleSides(Corners(), GetLayer(), GetColor(), GetWidth(), GetLinetype());
  for (const auto& side : m_previewSides)
    objects.Add(side.get());
}

CFPoint CRect3Command::CornerForHeight(double height) const {
  // A macro has no cursor: its heights go to the left of the baseline.
  bool right = false;
  if (!GetMacroProcessor().IsActive()) {
    const CFPoint cursor = GetEntryCursorPoint();
    // The sign of the cross product tells the side. Baseline (0,0) to (4,0) with the cursor at
    // (1,-2) gives 4 * -2 - 0 * 1 = -8, which is right; a cursor on the baseline counts as left.
    right = (m_second.x - m_first.x) * (cursor.y - m_first.y) -
                (m_second.y - m_first.y) * (cursor.x - m_first.x) <
            0.0;
  }
  return CornerAtHeight(m_first, m_second, height, right);
}

bool CRect3Command::OnChar(unsigned character) {
  // Enter makes a square only while nothing is typed; otherwise it has to finish the typed text.
  if (m_step != 2 || !GetInputText().isEmpty() || !IsEnterChar(QChar(character)))
    return false;
  const CFPoint corner = CornerForHeight(m_baseLength);
  PostPointInput(corner.x, corner.y, false);
  return true;
}

bool CRect3Command::OnTextInput(const QString& text) {
  // A plain number at the corner step is the height.
  bool isNumber = false;
  const double height = ParseCNumber(text.trimmed(), &isNumber);
  if (m_step == 2 && isNumber) {
    const CFPoint corner = CornerForHeight(height);
    PostPointInput(corner.x, corner.y, false);
    return 1;
  }
  return CCommand::OnTextInput(text);
}
