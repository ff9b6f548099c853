// "E4": the centre, then three points on the ellipse; the ellipse follows the
// cursor while the third point is given.
#include "commands/draw/CEllipse4PtCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/draw/ArcCircleCommands.h"
#include "commands/draw/EllipseCommands.h"
#include "entities/CEllipse.h"
#include "entities/DrawObjectArray.h"
#include "geometry/EllipseConstruction.h"
#include "geometry/GeomConstants.h"

#include <array>

// Fits an ellipse to a centre and three points and adds it once the third point gives a solution.
// OnPointInput gathers the points step by step; from step 3 on, OnMouseMove puts the cursor into
// m_third and BuildEllipse refits m_ellipse. That one object is both the rubber band and the
// result, so its exclusive-or image has to be erased before its vertices change or it is handed
// over.
IMPLEMENT_SERIAL(CEllipse4PtCommand, CCommand, 1, ClassCategory::plain);

CEllipse4PtCommand::CEllipse4PtCommand() = default;
CEllipse4PtCommand::~CEllipse4PtCommand() = default;

void CEllipse4PtCommand::OnCancel() {
  EraseRubberBand();
  m_ellipse.reset();
  CCommand::OnCancel();
}

QString CEllipse4PtCommand::GetTitle() const {
  return QStringLiteral("Ellipse 4 Point");
}

QString CEllipse4PtCommand::GetPrompt() const {
  QString prompt;
  switch (m_step) {
    case 0:
      prompt = QStringLiteral("Enter center of ellipse> ");
      break;
    case 1:
      prompt = QStringLiteral("Enter first point on ellipse> ");
      break;
    case 2:
      prompt = QStringLiteral("Enter second point on ellipse> ");
      break;
    default:
      prompt = QStringLiteral("Enter enter third point on ellipse> ");
      break;
  }
  return prompt + GetInputText();
}

// False leaves m_ellipse untouched, so a mouse move without a solution shows the last shape again,
// while OnPointInput refuses the point.
bool CEllipse4PtCommand::BuildEllipse() {
  LoadCurrentProperties();
  // The solver may find the ellipse in one order of the points and not in another.
  const std::array<std::array<CFPoint, 3>, 3> orders = {{
      {m_first, m_second, m_third},
      {m_first, m_third, m_second},
      {m_second, m_first, m_third},
  }};
  CFPoint centre;
  double a = 0.0;
  double b = 0.0;
  double rotation = 0.0;
  bool found = false;
  for (const auto& order : orders) {
    if (EllipseFromCentreAnd3Points(&centre, &a, &b, &rotation, m_center, order[0], order[1], order[2])) {
      found = true;
      break;
    }
  }
  if (!found)
    return false;
  // The two ends of one axis come first, then those of the other: centre (0,0), a = 5, b = 3 and
  // rotation 0 give (5,0), (-5,0), (0,3) and (0,-3).
  std::array<CFPoint, 4> axes;
  PolarPoint(axes[0], centre, a, rotation);
  PolarPoint(axes[1], centre, a, rotation + kPi);
  PolarPoint(axes[2], centre, b, rotation + kHalfPi);
  PolarPoint(axes[3], centre, b, rotation + kHalfPi + kPi);
  if (!m_ellipse) {
    m_ellipse = std::make_unique<CEllipse>(axes[0], axes[1], axes[2], axes[3], GetLayer(), GetColor(),
                                           GetWidth(), GetLinetype());
    return true;
  }
  for (int index = 0; index < 4; ++index)
    m_ellipse->SetVertex(index, axes[size_t(index)]);
  return true;
}

CCommandResult CEllipse4PtCommand::OnPointInput(const CFPoint& point) {
  EraseRubberBand();
  switch (NextStep()) {
    case 0:
      m_center = m_first = m_second = m_third = point;
      return {};
    case 1:
      if (RefuseEqualPoints(point, m_center, true))
        return {};
      m_first = m_second = m_third = point;
      return {};
    case 2:
      // A point on the centre or a repeat of the first one would give the solver nothing new, so
      // both are turned down before m_second changes.
      if (RefuseEqualPoints(point, m_center, true) || RefuseEqualPoints(point, m_first, true))
        return {};
      m_second = m_third = point;
      return {};
    default:
      break;
  }
  m_third = point;
  // Only an ellipse through the points given now is added, never one left
  // from an earlier cursor position.
  if (!BuildEllipse()) {
    WarnPointRefused(kNoEllipseWarning);
    // The step taken by NextStep is undone, so another third point can be given while the first
    // two are kept.
    --m_step;
    return {};
  }
  DrawingTransaction change = BeginChange(kUndoAdd);
  // Ownership passes to the transaction and m_ellipse is empty afterwards; the band was erased on
  // entry, while the shape still existed.
  change.Add(std::unique_ptr<CDrawObject>(std::move(m_ellipse)));
  change.Commit();
  SetCurrentLayer(GetLayer());
  return CCommandResult(CCommandResult::kDone);
}

void CEllipse4PtCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step < 3)
    return;
  EraseRubberBand();
  m_third = point;
  BuildEllipse();
  XorDrawShape(*this, m_ellipse.get());
  m_rubberLineDrawn = true;
}

void CEllipse4PtCommand::EraseRubberBand() {
  // Drawing the unchanged shape a second time removes it; without the flag, an erase with no band
  // on show would draw one.
  if (m_rubberLineDrawn && m_step >= 3)
    XorDrawShape(*this, m_ellipse.get());
  m_rubberLineDrawn = false;
}

void CEllipse4PtCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (m_step < 3 || !m_ellipse)
    return;
  // The list holds a plain pointer to this copy, so the entry is valid only until a later call
  // replaces it.
  m_previewCopy = m_ellipse->Clone();
  objects.Add(m_previewCopy.get());
}
