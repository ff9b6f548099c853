/*
 * Draws an upright rectangle from two opposite corners and keeps a rubber rectangle on screen
 * between the two points. The first point sets m_first, mouse moves and the second point set
 * m_second, and Corners derives the other two corners from them. Each change of m_second follows
 * an erase, because the band is removed by drawing the same rectangle again. With adding switched
 * off the command ends after the second point, and its sides can be fetched through
 * GetPreviewObjects.
 */
#include "commands/draw/CRectCommand.h"

#include "app/DrawingTransaction.h"
#include "config/LengthUnits.h"
#include "entities/CLine.h"
#include "util/InputState.h"
#include "util/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CRectCommand, CCommand, 1, ClassCategory::plain);

std::vector<std::unique_ptr<CLine>> RectangleSides(const std::array<CFPoint, 4>& corners, int layer,
                                                   COLORREF color, int width, int linetype) {
  std::vector<std::unique_ptr<CLine>> sides;
  for (size_t i = 0; i < corners.size(); ++i)
    sides.push_back(std::make_unique<CLine>(corners[i], corners[(i + 1) % corners.size()], layer, color,
                                            width, linetype));
  return sides;
}

// The longer of the two distances becomes the side, and each direction keeps its sign. From (1,1)
// to (4,-1) dx is 3 and dy is -2, so the corner is (4,-2). A zero difference counts as positive.
CFPoint CRectCommand::SquareCorner(const CFPoint& first, const CFPoint& second) {
  const double dx = second.x - first.x;
  const double dy = second.y - first.y;
  const double side = std::max(std::fabs(dx), std::fabs(dy));
  return CFPoint(first.x + (dx >= 0.0 ? side : -side), first.y + (dy >= 0.0 ? side : -side));
}

void CRectCommand::OnCancel() {
  EraseRubberBand();
  CCommand::OnCancel();
}

QString CRectCommand::GetTitle() const {
  return QStringLiteral("Rectangle");
}

QString CRectCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Enter first corner> ") : QStringLiteral("Enter next corner> ")) +
         GetInputText();
}

QString CRectCommand::GetOptionLine() const {
  if (m_step != 1)
    return {};
  QString line = QStringLiteral("[CTRL=Square]  -  or enter Direct Distance for equal sides");
  if (IsCtrlDown()) {
    const QString side = DistanceToText(std::fabs(m_second.x - m_first.x), true);
    line += QStringLiteral(" - (%1x%2)").arg(side, side);
  }
  return line;
}

std::array<CFPoint, 4> CRectCommand::Corners() const {
  // The order goes round the outline, as RectangleSides needs: (0,0) and (4,2) give (0,0), (4,0),
  // (4,2), (0,2).
  return {m_first, CFPoint(m_second.x, m_first.y), m_second, CFPoint(m_first.x, m_second.y)};
}

CCommandResult CRectCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  if (step == 0) {
    // Both corners start on the same point, so the first erase has a matching band to remove.
    m_first = m_second = point;
    DrawRubberRect(m_first, m_second);
    m_bandDrawn = true;
    return {};
  }
  if (step != 1)
    return {};
  EraseRubberBand();
  m_second = IsCtrlDown() ? SquareCorner(m_first, point) : point;
  // m_first and m_second are already final here, so the caller can still ask for the sides.
  if (!m_add)
    return CCommandResult(CCommandResult::kDone);
  LoadCurrentProperties();
  DrawingTransaction change = BeginChange(kUndoAdd);
  for (auto& side : RectangleSides(Corners(), GetLayer(), GetColor(), GetWidth(), GetLinetype()))
    change.Add(std::move(side));
  change.Commit();
  SetCurrentLayer(GetLayer());
  return CCommandResult(CCommandResult::kDone);
}

void CRectCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  EraseRubberBand();
  m_second = IsCtrlDown() ? SquareCorner(m_first, point) : point;
  DrawRubberRect(m_first, m_second);
  m_bandDrawn = true;
}

void CRectCommand::EraseRubberBand() {
  if (m_bandDrawn)
    DrawRubberRect(m_first, m_second);
  m_bandDrawn = false;
}

// m_previewSides owns the lines behind the pointers: they last until the next call or until the
// command is destroyed.
void CRectCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  LoadCurrentProperties();
  m_previewSides = RectangleSides(Corners(), GetLayer(), GetColor(), GetWidth(), GetLinetype());
  for (const auto& side : m_previewSides)
    objects.Add(side.get());
}

bool CRectCommand::OnTextInput(const QString& text) {
  // A plain number for the second corner is the side of a square.
  bool isNumber = false;
  const double side = ParseCNumber(text.trimmed(), &isNumber);
  // A positive side goes up and to the right of the first corner, a negative one down and to the
  // left.
  if (m_step == 1 && isNumber) {
    EraseRubberBand();
    PostPointInput(m_first.x + side, m_first.y + side, false);
    return 1;
  }
  return CCommand::OnTextInput(text);
}
