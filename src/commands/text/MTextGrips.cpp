// The grips of the multi-line text window: eight squares around the window
// grown by one text height, hit from outside it; corner and edge grips
// resize the window keeping the opposite corner in place, the band around it
// moves it, Alt+drag turns it (Ctrl: in steps of 45 degrees). A drag is one
// level of the editor's undo.
#include "commands/text/CMTextCommand.h"
#include "entities/CDrawObject.h"
#include "util/InputState.h"

#include "commands/CommandView.h"
#include "commands/text/CMTextDlg.h"
#include "entities/CMTextGen.h"
#include "geometry/GeomConstants.h"
#include "platform/MessageBoxService.h"

#include <cmath>

namespace {

constexpr COLORREF kGripColor = RGB(77, 154, 233);
// On the screen: the half-width of a grip's catch square and the move band, inches.
constexpr double kGripCatchInches = 0.2;
constexpr double kMoveBandInches = 0.4;
// Half the side of a drawn square, which is thus 6 pixels wide at any zoom.
constexpr double kGripHalfPixels = 3.0;

// A negative amount shrinks the box; DragGrip uses this to take the margin off again.
CFRect GripInflated(const CFRect& box, double by) {
  return CFRect(box.left - by, box.bottom - by, box.right + by, box.top + by);
}

// The corner of the window each grip keeps in place while it resizes.
CFPoint KeptCorner(int grip, const CFRect& box) {
  // The kept corner never lies on a side being dragged. The default covers bottom left, bottom
  // middle and left middle, which all leave the top right corner alone.
  switch (grip) {
    case CMTextCommand::kTopLeft:
      return CFPoint(box.right, box.bottom);
    case CMTextCommand::kTopRight:
    case CMTextCommand::kTopMiddle:
    case CMTextCommand::kRightMiddle:
      return box.BottomLeft();
    case CMTextCommand::kBottomRight:
      return box.TopLeft();
    default:
      return box.TopRight();
  }
}

}  // namespace

// Within 22.5 degrees of a multiple of 45 (an angle exactly between two stays).
double CMTextCommand::SnapWindowAngle(double degrees) {
  // Expects 0 to 360 degrees. The wrap around 0 is handled here, so 350 and 10 both give 0; the
  // loop covers 45 to 315, so 50 gives 45.
  if (degrees > 337.5 || degrees < 22.5)
    return 0.0;
  for (int k = 1; k < 8; ++k) {
    if (std::fabs(degrees - 45.0 * k) < 22.5)
      return 45.0 * k;
  }
  return degrees;
}

// The corners run bottom left, bottom right, top right, top left in the window's own frame, so
// neighbours in the array share a side. The margin is added before the turn and keeps its width at
// any angle.
void CMTextCommand::GetWindowCorners(CFPoint corners[4], double inflate) const {
  const CFRect box = GripInflated(m_gen->GetBox(), inflate);
  const CFTransform toWorld = m_gen->GetLocalToWorld();
  const CFPoint local[4] = {box.BottomLeft(), CFPoint(box.right, box.bottom), box.TopRight(), box.TopLeft()};
  for (int i = 0; i < 4; ++i)
    TransformPoint(corners[i], local[i], toWorld);
}

// Corners first, then side middles. HitGrip lists its grips in the same order and returns the
// index plus one as the grip number, so the two lists and the grip constants must change together.
void CMTextCommand::ComputeGripPoints(CFPoint points[8]) const {
  const CFRect r = GripInflated(m_gen->GetBox(), TextHeight());
  const CFPoint c = r.CenterPoint();
  const CFPoint local[8] = {
      r.TopLeft(),         r.TopRight(),          CFPoint(r.right, r.bottom), r.BottomLeft(),
      CFPoint(c.x, r.top), CFPoint(r.right, c.y), CFPoint(c.x, r.bottom),     CFPoint(r.left, c.y)};
  const CFTransform toWorld = m_gen->GetLocalToWorld();
  for (int i = 0; i < 8; ++i)
    TransformPoint(points[i], local[i], toWorld);
}

int CMTextCommand::HitGrip(const CFPoint& point, bool alt) const {
  if (!m_gripsAllowed || m_busy || m_gen->BoxIsEmpty())
    return kNoGrip;
  // With Alt the position does not matter: the whole view starts a drag, and any grip number other
  // than kNoGrip will do.
  if (alt)
    return kRightMiddle;
  const CommandView* view = GetCommandView();
  // Without a view there is no screen scale, so the text height stands in for the catch sizes.
  const double catchHalf = view ? view->ScreenToWorldLength(kGripCatchInches) : TextHeight();
  const double band = view ? view->ScreenToWorldLength(kMoveBandInches) : 2.0 * TextHeight();
  CFPoint local;
  // The test is made in the window's own frame, where the box is upright, so plain x and y
  // comparisons work for a turned window too.
  TransformPoint(local, point, m_gen->GetWorldToLocal());
  const CFRect r = GripInflated(m_gen->GetBox(), TextHeight());
  // Points within the grown box belong to the text, so only the outer part of each catch square
  // counts.
  if (r.PtInRect(local))
    return kNoGrip;
  const CFPoint c = r.CenterPoint();
  const CFPoint grips[8] = {
      r.TopLeft(),         r.TopRight(),          CFPoint(r.right, r.bottom), r.BottomLeft(),
      CFPoint(c.x, r.top), CFPoint(r.right, c.y), CFPoint(c.x, r.bottom),     CFPoint(r.left, c.y)};
  // The first match wins. On a small window the squares overlap, and a corner then goes before a
  // side middle.
  for (int i = 0; i < 8; ++i) {
    if (std::fabs(local.x - grips[i].x) <= catchHalf && std::fabs(local.y - grips[i].y) <= catchHalf)
      return i + 1;
  }
  // Tested after the grips, as their squares lie partly in the band.
  if (GripInflated(r, band).PtInRect(local))
    return kMoveGrip;
  return kNoGrip;
}

bool CMTextCommand::OnSetCursor() {
  using Shape = CommandView::CursorShape;
  if (m_step < 2)
    return true;
  const bool alt = IsAltDown();
  // Moves are thinned; the cursor follows every one.
  const CommandView* view = GetCommandView();
  // Alt is passed as false to learn whether the pointer really is on a grip; with true every point
  // would count as one. Alt is added below for the shape and the result.
  const int grip = HitGrip(view ? view->GetCursorPoint() : m_lastMouse, false);
  Shape shape = alt ? Shape::kRotate : Shape::kDefault;
  if (!alt) {
    switch (grip) {
      case kTopLeft:
      case kBottomRight:
        shape = Shape::kSizeNWSE;
        break;
      case kTopRight:
      case kBottomLeft:
        shape = Shape::kSizeNESW;
        break;
      case kTopMiddle:
      case kBottomMiddle:
        shape = Shape::kSizeNS;
        break;
      case kRightMiddle:
      case kLeftMiddle:
        shape = Shape::kSizeWE;
        break;
      case kMoveGrip:
        shape = Shape::kMove;
        break;
      default:
        break;
    }
  }
  if (grip != kNoGrip)
    EraseMarker();
  SetCursorShape(int(shape));
  return grip != kNoGrip || alt;
}

void CMTextCommand::SetCursorShape(int shape) {
  if (shape == m_cursorShape)
    return;
  m_cursorShape = shape;
  if (CommandView* view = GetCommandView())
    view->SetCommandCursor(CommandView::CursorShape(shape));
}

// Drawing the same lines twice restores the picture, so this both shows and hides the grips. It
// must therefore run with unchanged m_gripPoints and m_gripHalf the second time.
void CMTextCommand::XorGrips() {
  CommandView* view = GetCommandView();
  if (view == nullptr)
    return;
  for (const CFPoint& g : m_gripPoints) {
    const CFPoint a(g.x - m_gripHalf, g.y - m_gripHalf);
    const CFPoint b(g.x + m_gripHalf, g.y - m_gripHalf);
    const CFPoint c(g.x + m_gripHalf, g.y + m_gripHalf);
    const CFPoint d(g.x - m_gripHalf, g.y + m_gripHalf);
    view->XorLine(a, b, kGripColor);
    view->XorLine(b, c, kGripColor);
    view->XorLine(c, d, kGripColor);
    view->XorLine(d, a, kGripColor);
  }
}

void CMTextCommand::ShowGrips() {
  // The old squares go first, while the members still hold the points they were drawn at.
  HideGrips();
  if (!m_gripsAllowed || m_busy || m_step != 2 || m_gen->BoxIsEmpty())
    return;
  ComputeGripPoints(m_gripPoints);
  m_gripHalf = PixelLength() * kGripHalfPixels;
  XorGrips();
  m_gripsShown = true;
}

void CMTextCommand::HideGrips() {
  // Without this test an XOR with nothing on the screen would draw the grips instead of removing
  // them.
  if (!m_gripsShown)
    return;
  XorGrips();
  m_gripsShown = false;
}

void CMTextCommand::DragGrip(const CFPoint& point, bool ctrl) {
  EraseDragImage();
  HideGrips();
  if (m_rotating) {
    // The first move of a turn fixes pivot, angle and direction. Later moves are reckoned from
    // these, so the cut to whole degrees does not add up from move to move.
    if (!m_rotationStarted) {
      CFPoint centre;
      TransformPoint(centre, m_gen->GetBox().CenterPoint(), m_gen->GetLocalToWorld());
      m_pivot = centre;
      m_rotationStartAngle = m_gen->GetAngle();
      m_rotationStartDirection = std::atan2(point.y - m_pivot.y, point.x - m_pivot.x);
      m_rotationStarted = true;
    }
    double angle = m_rotationStartAngle + std::atan2(point.y - m_pivot.y, point.x - m_pivot.x) -
                   m_rotationStartDirection;
    // std::fmod keeps the sign. Starting at 30 degrees with the pointer at 80 and now at 20 gives
    // -30, which becomes 330.
    angle = std::fmod(angle, 2.0 * kPi);
    if (angle < 0.0)
      angle += 2.0 * kPi;
    double degrees = angle * 180.0 / kPi;
    if (ctrl)
      degrees = SnapWindowAngle(degrees);
    // Whole degrees only; this comes after the snap, so a 22.5 the snap left alone becomes 22.
    degrees = std::trunc(degrees);
    m_gen->SetAngle(degrees * kPi / 180.0);
    CMTextDlg::SetAngleShown(m_gen->GetAngle());
  } else if (m_grip == kMoveGrip) {
    // A shift of the text frame moves the turned text by the same vector.
    m_gen->MoveContent(point - m_previousDrag);
  } else {
    CFPoint p;
    TransformPoint(p, point, m_gen->GetWorldToLocal());
    const double h = TextHeight();
    const CFRect old = m_gen->GetBox();
    // The grips sit on the grown box, so the pointer sets sides of that one, and the margin is
    // taken off again below. The copy o keeps the old sides for the tests.
    CFRect r = GripInflated(old, h);
    const CFRect o = r;
    switch (m_grip) {
      case kTopLeft:
        // A corner follows only while the pointer is short of both opposite sides; past either
        // one, neither side moves.
        if (p.x < o.right && p.y > o.bottom) {
          r.left = p.x;
          r.top = p.y;
        }
        break;
      case kTopRight:
        if (p.x > o.left && p.y > o.bottom) {
          r.right = p.x;
          r.top = p.y;
        }
        break;
      case kBottomRight:
        if (p.x > o.left && p.y < o.top) {
          r.right = p.x;
          r.bottom = p.y;
        }
        break;
      case kBottomLeft:
        if (p.x < o.right && p.y < o.top) {
          r.left = p.x;
          r.bottom = p.y;
        }
        break;
      case kTopMiddle:
        if (p.y > o.bottom)
          r.top = p.y;
        break;
      case kRightMiddle:
        if (p.x > o.left)
          r.right = p.x;
        break;
      case kBottomMiddle:
        if (p.y < o.top)
          r.bottom = p.y;
        break;
      case kLeftMiddle:
        if (p.x < o.right)
          r.left = p.x;
        break;
      default:
        break;
    }
    // The tests above allow for the margin, so the box itself can still turn inside out. With a
    // box from 0 to 50 and height 2, the right grip at 1 passes (1 > -2), but the box would run
    // from 0 to -1 and is refused.
    const CFRect box = GripInflated(r, -h);
    // Inside out is no box: the grip stops at the opposite side.
    if (box.right > box.left && box.top > box.bottom) {
      // The kept corner is measured in the world before and after SetBox, and the content is moved
      // by the difference. The second reading uses the box the text reports back, not the one
      // asked for.
      CFPoint keptBefore;
      TransformPoint(keptBefore, KeptCorner(m_grip, old), m_gen->GetLocalToWorld());
      m_gen->SetBox(box);
      CFPoint keptAfter;
      TransformPoint(keptAfter, KeptCorner(m_grip, m_gen->GetBox()), m_gen->GetLocalToWorld());
      m_gen->MoveContent(keptBefore - keptAfter);
    }
  }
  // Moves are relative to the last point, so this is updated even when a resize was refused.
  m_previousDrag = point;
  XorDragImage();
  ShowGrips();
}

void CMTextCommand::EndGripDrag() {
  EraseDragImage();
  HideGrips();
  // The drag state is cleared before the update ends, so nothing called from there on sees a drag
  // in progress.
  m_grip = kNoGrip;
  m_rotating = false;
  m_rotationStarted = false;
  if (!m_gen->EndUpdate())
    tv::MessageBox(CMTextGen::EndUpdateErrorText());
  // The text is drawn first, so the XOR grips lie over its final picture and can be removed
  // cleanly later.
  DrawGlyphs();
  ShowGrips();
  ShowCaret();
}
