// The window scale.
#include "commands/edit/CWindowScaleCommand.h"

#include "app/DrawingDocument.h"
#include "entities/CDrawObject.h"
#include "util/NumberText.h"

#include <algorithm>
#include <cmath>

// Scales the windowed objects about the origin picked at step 2 and replaces them with scaled
// clones. At step 3 m_dynamic chooses the input: while it is true, a point's distance from the
// origin gives one factor for both axes; typing a factor clears it, and the next text is the Y
// factor. m_typedX carries the first typed factor over to that second entry, while m_scaleX and
// m_scaleY are the factors BuildTransform applies.
IMPLEMENT_SERIAL(CWindowScaleCommand, CWindowBaseCommand, 1, ClassCategory::plain);

namespace {

// Below this an applied factor draws no image: the copies would be dots.
constexpr double kWindowScaleImageLimit = 0.01;

}  // namespace

bool CWindowScaleCommand::Start() {
  m_typedX = m_typedY = m_scaleX = m_scaleY = 1.0;
  m_dynamic = true;
  return CWindowBaseCommand::Start();
}

QString CWindowScaleCommand::FormatScale() const {
  return QStringLiteral(" Scale: ( X:[%1]    Y:[%2] )")
      .arg(FormatFixed(m_scaleX, 3), FormatFixed(m_scaleY, 3));
}

QString CWindowScaleCommand::GetTitle() const {
  QString title = QStringLiteral("Window Scale");
  if (GetStep() == 3 && m_scaleX > 0.0 && m_scaleY > 0.0)
    title += QStringLiteral("   --   ") + FormatScale();
  return title;
}

QString CWindowScaleCommand::GetPrompt() const {
  if (GetStep() < 2)
    return GetWindowPrompt();
  if (GetStep() == 2)
    return QStringLiteral("Select origin point> ") + GetInputText();
  if (GetStep() == 3 && m_dynamic)
    return QStringLiteral("Select dynamic scale point or type scale> ") + GetInputText();
  if (GetStep() == 3)
    return QStringLiteral("Enter Scale Y (%1) > %2").arg(FormatFixed(m_typedX, 3), GetInputText());
  return QStringLiteral("Select offset point> ") + GetInputText();
}

QString CWindowScaleCommand::GetOptionLine() const {
  return GetWindowOptionLine();
}

// With a reference size of 10, a point 25 away from the origin gives a factor of 2.5. A point on
// or almost on the origin keeps the previous factors, so dragging cannot bring them to zero.
void CWindowScaleCommand::UpdateDynamicScale(const CFPoint& point) {
  const double d = std::hypot(point.x - m_diagonalCorner.x, point.y - m_diagonalCorner.y);
  if (d > 1e-6 && d / m_referenceSize > 1e-6)
    m_scaleX = m_scaleY = d / m_referenceSize;
}

// Scaling happens with the origin moved to (0,0), so the origin stays put. For origin (2,2) and
// factors 3 and 2, the point (3,4) becomes (1,2), then (3,4), then (5,6).
void CWindowScaleCommand::BuildTransform() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(-m_diagonalCorner.x, -m_diagonalCorner.y);
  m_transform.Scale(m_scaleX, m_scaleY);
  m_transform.Translate(m_diagonalCorner);
}

void CWindowScaleCommand::ApplyScale() {
  ErasePreview();
  BuildTransform();
  const CFTransform transform = m_transform;
  // Uneven factors turn circles and arcs into ellipses and elliptical arcs.
  ReplaceSelection([&transform](const CDrawObject& object) { return object.CloneTransformed(transform); });
  ShowPromptMessage(FormatScale());
}

CCommandResult CWindowScaleCommand::OnPointInput(const CFPoint& point) {
  if (WindowPointInput(point, false))
    return {};
  if (GetStep() == 2) {
    m_diagonalCorner = m_target = point;
    const CFRect extents = DrawingDocument::GetObjectsExtents(m_selection);
    // The longer side of the selection is the distance that means a factor of 1: a selection 10 by
    // 4 keeps its size at 10 from the origin. Extents of no size, as for a single point, fall back
    // to 1 and keep the later division defined.
    m_referenceSize = std::max(extents.Width(), extents.Height());
    if (!(m_referenceSize > 0.0))
      m_referenceSize = 1.0;
    HideSelection();
    NextStep();
    return {};
  }
  // A point after a typed X factor ends the command without a change.
  if (m_dynamic) {
    UpdateDynamicScale(point);
    ApplyScale();
  }
  return CCommandResult(CCommandResult::kDone);
}

void CWindowScaleCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() == 1) {
    TrackWindow(point);
    return;
  }
  // Once an X factor has been typed, the mouse no longer changes the scale.
  if (GetStep() < 3 || !m_dynamic)
    return;
  m_target = point;
  UpdateDynamicScale(point);
  BuildTransform();
  // Testing X alone is enough, since a dynamic scale has equal factors.
  if (m_scaleX > kWindowScaleImageLimit)
    ShowPreview(m_selection, m_transform, m_diagonalCorner, m_target);
  else
    ErasePreview();
}

bool CWindowScaleCommand::OnTextInput(const QString& text) {
  // Typed coordinates are the dynamic scale point.
  if (GetStep() < 3 || (m_dynamic && (text.contains(QLatin1Char(',')) || text.startsWith(QLatin1Char('@')))))
    return CWindowBaseCommand::OnTextInput(text);
  QString typed = text;
  BeginTextInput(typed);
  if (IsEscapeTyped())
    return false;
  if (m_dynamic) {
    // The X factor; Enter alone gives 1.
    double value = m_typedX;
    const bool taken = IsEnterTyped() ? (value = 1.0, true) : GetNonZeroInput(typed, value) != 0;
    if (taken) {
      m_typedX = m_scaleX = value;
      AcceptInput(1);
    }
    // Accepted or not, the Y factor is asked next.
    ErasePreview();
    m_dynamic = false;
  } else {
    // The Y factor; Enter alone takes the X factor again.
    double value = m_typedX;
    const bool taken = IsEnterTyped() || GetNonZeroInput(typed, value) != 0;
    // After an X of 2, typing 3 scales by 2 and 3, and Enter alone by 2 and 2. A refused text
    // applies nothing, and the Y factor is asked again.
    if (taken) {
      m_typedY = value;
      // Taken from m_typedX because m_scaleX may still hold a dragged factor if the X text was
      // refused.
      m_scaleX = m_typedX;
      m_scaleY = m_typedY;
      ApplyScale();
      AcceptInput(1);
      EndCommand();
    }
  }
  EndTextInput(typed, 1);
  return true;
}
