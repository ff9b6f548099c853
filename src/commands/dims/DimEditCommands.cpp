// The dimension display and move commands.
#include "commands/dims/DimEditCommands.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CAngDim.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/CRadDiaDim.h"
#include "entities/CTextLine.h"
#include "entities/DimensionPieces.h"
#include "entities/DrawObjectArray.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/InputState.h"

#include <limits>

// "DD" toggles display flags in the configuration's settings record, and its prompts read the same
// record back. "UV" works in steps: the first point picks a dimension, clones it and hides the
// original, then mouse moves and further points go through ApplyDrag, which edits the clone alone.
// The last point gives the clone to a transaction that replaces the original, while a cancel drops
// the clone and shows the original again. The clone is drawn by XOR, so it has to be erased in the
// very state it was drawn in, before ApplyDrag changes it.
IMPLEMENT_SERIAL(CDimDisplayCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDimensionMoveCommand, CCommand, 1, ClassCategory::plain);

namespace {

DimSettings& DisplayRecord() {
  return GetSettingValues()->DimSettingsRecord;
}

// The text, when the pick lies this close to it, takes the text along.
constexpr double kTextPickDistance = 1.0;
// With Ctrl up a free text snaps back within this many text heights of the line.
constexpr double kSnapBackHeights = 1.25;

}  // namespace

// ---- "DD"

QString CDimDisplayCommand::GetPrompt() const {
  const DimSettings& r = DisplayRecord();
  return QStringLiteral("_[L]eading.arrow(%1)  second.ar[R]ow(%2)  [D]im.line(%3)")
      .arg(OnOffText(r.ArrowDisplay1), OnOffText(r.ArrowDisplay2), OnOffText(r.DimLineDisplay));
}

QString CDimDisplayCommand::GetOptionLine() const {
  const DimSettings& r = DisplayRecord();
  return QStringLiteral("[RET]=accept _first.[E]xt.line(%1)  second.e[X]t.line(%2)  dim.[T]ext(%3)")
      .arg(OnOffText(r.ExtDisplay1), OnOffText(r.ExtDisplay2), OnOffText(r.TextDisplay));
}

// Each key acts at once, without Enter: its upper-case form goes to OnTextInput as a whole input.
// Escape is the one key answered as not taken.
bool CDimDisplayCommand::OnChar(unsigned character) {
  const QChar c(character);
  if (c == QChar(0x1b))
    return false;
  // The exclamation mark is passed on as empty text, so it never reaches the option letters.
  if (c == u'!')
    OnTextInput(QString());
  else
    OnTextInput(QString(c.toUpper()));
  return true;
}

bool CDimDisplayCommand::OnTextInput(const QString& text) {
  QString typed = text;
  // A zero answer covers both Escape and an empty Enter, so IsEscapeTyped has to tell them apart.
  // The first character is read below only after this test.
  if (BeginTextInput(typed) == 0) {
    // Escape leaves the flags switched so far; Enter ends.
    if (!IsEscapeTyped())
      EndCommand();
    return !IsEscapeTyped();
  }
  DimSettings& r = DisplayRecord();
  int* flag = nullptr;
  // Only the first character counts, so "text" toggles the same flag as "T". The letters must
  // agree with the bracketed ones in GetPrompt and GetOptionLine.
  switch (typed.at(0).toUpper().unicode()) {
    case u'L':
      flag = &r.ArrowDisplay1;
      break;
    case u'R':
      flag = &r.ArrowDisplay2;
      break;
    case u'D':
      flag = &r.DimLineDisplay;
      break;
    case u'E':
      flag = &r.ExtDisplay1;
      break;
    case u'X':
      flag = &r.ExtDisplay2;
      break;
    case u'T':
      flag = &r.TextDisplay;
      break;
    default:
      break;
  }
  // The pointer stays null for an unknown letter: nothing is toggled, but the input still counts
  // as taken and the command goes on.
  if (flag)
    ToggleFlagValue(*flag);
  EndTextInput(typed, 1);
  return true;
}

// ---- "UV"

CDimensionMoveCommand::CDimensionMoveCommand() = default;
// Defined here because destroying m_copy needs the complete CDrawObject type, which the header
// does not include itself.
CDimensionMoveCommand::~CDimensionMoveCommand() = default;

// Dimensions and leaders.
bool CDimensionMoveCommand::IsMovable(const CDrawObject& object) {
  // OnPointInput and ApplyDrag use the clone's AsDimension() without a null test, so an object
  // that fails this check must not become m_picked.
  return object.AsDimension() != nullptr;
}

QString CDimensionMoveCommand::GetPrompt() const {
  QString prompt;
  // Step 0 waits for the pick, step 1 drags the line, the text or a leader's shoulder, and step 2
  // is reached by leaders alone.
  if (m_step == 0)
    prompt = QStringLiteral("Click on portion of Dimension to move> ");
  else if (m_step == 1 && m_part == kLinePart)
    prompt = QStringLiteral("Move dimension line to new location> ");
  else if (m_step == 1 && m_part == kTextPart)
    prompt = QStringLiteral("Move dimension text to new location> ");
  else if (m_step == 2)
    prompt = QStringLiteral("Show leader text side> ");
  else
    prompt = QStringLiteral("Unknown part> ");
  return prompt + GetInputText();
}

QString CDimensionMoveCommand::GetOptionLine() const {
  if (m_step == 1 && m_part == kTextPart)
    return QStringLiteral("To move text off the line hold down the [Ctrl] key");
  return {};
}

bool CDimensionMoveCommand::WantsCursorTracking() const {
  // Before the pick there is no clone to drag, so cursor moves matter from step 1 on.
  return m_step > 0;
}

int CDimensionMoveCommand::PickPart(const CDrawObject& copy, const CFPoint& point) const {
  const int type = copy.GetTypeCode();
  const IDimensionObject* dim = const_cast<CDrawObject&>(copy).AsDimension();
  // Leaders and ordinate dimensions have no separate text drag, so wherever they are picked they
  // count as the line part.
  if (type == EntityType::kLeader || !dim || dim->GetDimSettings().IsOrdinate())
    return kLinePart;
  // The nearest piece decides; texts are measured to their boxes.
  double best = std::numeric_limits<double>::max();
  bool onText = false;
  for (const auto& piece : dim->GetPieceList()) {
    double distance = 0.0;
    CFPoint near;
    if (piece->GetTypeCode() == EntityType::kTextLine) {
      CFPoint corners[4];
      DimTextBox(*static_cast<const CTextLine*>(piece.get()), corners);
      const std::vector<CFPoint> box(corners, corners + 4);
      // A point inside the text box has distance 0, so a click between the letters still beats a
      // line that runs close by.
      distance = PointInPolygon(box, point) ? 0.0 : piece->DistanceToPoint(point, near);
    } else {
      distance = piece->DistanceToPoint(point, near);
    }
    // The strict comparison keeps the earlier piece when two are equally near.
    if (distance < best) {
      best = distance;
      onText = piece->GetTypeCode() == EntityType::kTextLine;
    }
  }
  // The text must be the nearest piece and also closer than the limit: a text at 0.4 with the line
  // at 0.6 gives the text, a text at 1.5 gives the line. An empty piece list leaves the maximum in
  // best and gives the line too.
  return best < kTextPickDistance && onText ? kTextPart : kLinePart;
}

CCommandResult CDimensionMoveCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    m_pick = m_drag1 = m_drag2 = point;
    CommandView* view = GetCommandView();
    CDrawObject* found = view ? view->FindObject(point, {}) : nullptr;
    // The first search accepts any object, so something lying over a dimension can win it. The
    // second search repeats the pick among the dimension types before the user is told to try
    // again.
    if (found && !IsMovable(*found)) {
      CDrawObject* dimension = view->FindObject(
          point, {EntityType::kLinearDimension, EntityType::kAngularDimension, EntityType::kRadialDimension,
                  EntityType::kDiameterDimension, EntityType::kLeader});
      if (!dimension) {
        ShowNotFoundWarning(QStringLiteral("The object found is not a Dimension, please try again."));
        // An empty result without NextStep keeps the command at step 0, so the user can pick
        // again.
        return {};
      }
      found = dimension;
    }
    if (!found) {
      ShowNotFoundWarning(QStringLiteral("Dimension not found, please try again."));
      return {};
    }
    m_picked = found;
    m_copy = found->Clone();
    const DimSettings& settings = m_copy->AsDimension()->GetDimSettings();
    m_ordinate = settings.IsOrdinate();
    // The offset before the drag is kept so that AdjustOrdinate can add the whole distance from
    // the pick each time. Adding to the current offset would pile up with every mouse move.
    if (m_ordinate)
      m_startOffset = settings.OrdinateType == 1 ? settings.TextOffsetY : settings.TextOffsetX;
    m_part = PickPart(*m_copy, point);
    // Hidden while it is dragged.
    if (view) {
      CDrawObjectPtrArray one;
      one.Add(m_picked);
      view->EraseObjects(one);
    }
    // Both ways out, the last point and OnCancel, must set this level back to 0, or the original
    // would stay hidden.
    m_picked->SetEraseLevel(1);
    // A text that already stands off its line starts as such. Otherwise the first move with Ctrl
    // up would pull it onto the line.
    if (m_copy->GetTypeCode() == EntityType::kLinearDimension)
      m_textOffLine = static_cast<const CLinDim&>(*m_copy).IsTextMovedOff();
    // Typed relative points of a leader's shoulder count from its arrow.
    if (view && m_copy->GetTypeCode() == EntityType::kLeader)
      view->SetCursorPoint(m_copy->Vertex(0), true);
    NextStep();
    return {};
  }
  // The old image goes before the clone changes, since XOR removes it only while the clone still
  // has the shape that was drawn.
  EraseRubberBand();
  (m_step == 1 ? m_drag1 : m_drag2) = point;
  ApplyDrag(point);
  // A leader needs one more point for its text side, so its first drag point moves on instead of
  // finishing.
  if (m_step == 1 && m_copy && m_copy->GetTypeCode() == EntityType::kLeader) {
    NextStep();
    return {};
  }
  if (m_picked && m_copy) {
    // The erase level is reset before the transaction opens, so the change starts from the
    // original in its normal state.
    m_picked->SetEraseLevel(0);
    DrawingTransaction change = BeginChange(kUndoChange);
    change.Modify(m_picked, std::move(m_copy));
    change.Commit();
    CloseEditScope();
    // With the pointer cleared, a later OnCancel does not try to show the replaced object again.
    m_picked = nullptr;
  }
  return CCommandResult(CCommandResult::kDone);
}

void CDimensionMoveCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  if (m_step != 1 && m_step != 2)
    return;
  // OnPointInput gets no key flags, so the click that places the text uses the Ctrl state of the
  // last mouse move.
  m_ctrl = (flags & MK_CONTROL) != 0;
  EraseRubberBand();
  (m_step == 1 ? m_drag1 : m_drag2) = point;
  ApplyDrag(point);
  DrawCopy();
}

bool CDimensionMoveCommand::IsTextOffLine(const CFPoint& foot, const CFPoint& cursor) {
  // Ctrl frees the text, and letting go does not bring it back by itself: the cursor must also
  // come near the line. With a text size of 0.2 the limit is 0.25, so at 0.3 the text stays free
  // and at 0.2 it snaps back.
  if (m_ctrl)
    m_textOffLine = true;
  else if (m_textOffLine && PointDistance(foot, cursor) <
                                kSnapBackHeights * m_copy->AsDimension()->GetDimSettings().DimTextSize)
    m_textOffLine = false;
  return m_textOffLine;
}

void CDimensionMoveCommand::AdjustOrdinate(const CFPoint& drag) {
  if (!m_ordinate)
    return;
  IDimensionObject* dim = m_copy->AsDimension();
  DimSettings settings = dim->GetDimSettings();
  if (settings.OrdinateShoulder != 0) {
    // A negative angle is lifted by a full turn, so that the quadrant test below can work on 0 to
    // 2 pi.
    double angle = PointAngle(m_copy->Vertex(1), drag);
    if (angle < 0.0)
      angle += 2.0 * kPi;
    // The shoulder points right or left, whichever side the cursor is on: 300 degrees gives 0, 135
    // degrees gives pi, and exactly 90 degrees still counts as right.
    settings.OrdinateShoulderAngle = angle <= kPi / 2.0 || angle >= 3.0 * kPi / 2.0 ? 0.0 : kPi;
  } else if (settings.OrdinateType == 1) {
    // With a start offset of 0.5, a pick at y 10 and a drag to y 12 the offset becomes 2.5,
    // however many moves lie between.
    settings.TextOffsetY = m_startOffset + drag.y - m_pick.y;
  } else {
    settings.TextOffsetX = m_startOffset + drag.x - m_pick.x;
  }
  dim->SetDimSettings(settings);
}

void CDimensionMoveCommand::ApplyDrag(const CFPoint& drag) {
  if (!m_copy)
    return;
  IDimensionObject* dim = m_copy->AsDimension();
  const int type = m_copy->GetTypeCode();
  if (type == EntityType::kLeader) {
    const int last = m_copy->GetVertexCount() - 1;
    if (m_step == 2) {
      // The flip point chooses the side of the text.
      m_copy->SetVertex(last, drag);
      return;
    }
    // A straight leader moves its shoulder; a path moves from its nearest vertex on.
    int from = 1;
    // For a path the nearest vertex is sought from the arrow up to the one before the last. The
    // last vertex is left out because it marks the text side.
    if (dim->GetDimSettings().LeaderEntityOption != 0) {
      from = 0;
      for (int i = 1; i < last; ++i)
        if (PointDistance(m_copy->Vertex(i), drag) < PointDistance(m_copy->Vertex(from), drag))
          from = i;
    }
    // The shift is taken before the loop, which moves the vertex it is measured from. With x
    // values 0, 4, 8, 10, from 1 and a drag to 5, the shift is 1 and the result 0, 5, 9, 11.
    const CFPoint shift(drag.x - m_copy->Vertex(from).x, drag.y - m_copy->Vertex(from).y);
    for (int i = from; i <= last; ++i)
      m_copy->SetVertex(i, CFPoint(m_copy->Vertex(i).x + shift.x, m_copy->Vertex(i).y + shift.y));
    return;
  }
  if (m_part == kLinePart) {
    // The vertex that places the dimension line has index 3 in an angular dimension and 2 in the
    // other types.
    m_copy->SetVertex(type == EntityType::kAngularDimension ? 3 : 2, drag);
    if (type == EntityType::kLinearDimension)
      AdjustOrdinate(drag);
    return;
  }
  // The text branches work on a copy of the settings, and the new offset takes effect with
  // SetDimSettings at the end.
  DimSettings settings = dim->GetDimSettings();
  CFPoint offset;
  if (type == EntityType::kLinearDimension) {
    const auto& linear = static_cast<const CLinDim&>(*m_copy);
    // The text slides on the line through its own position along the dimension line.
    const DimLinePoints line = linear.ComputeDimLinePoints();
    const CFPoint home = linear.DefaultTextPosition();
    CFPoint along;
    // A second point one unit from home, in the direction of the dimension line, gives the
    // projection a line through the text's own position.
    PolarPoint(along, home, 1.0, PointAngle(line.d1, line.d2));
    CFPoint foot;
    ProjectPointOnLongLine(foot, home, along, drag);
    const CFPoint target = IsTextOffLine(foot, drag) ? drag : foot;
    // Offsets count from the default text position: with home at (5, 2) and the target at (7, 2)
    // the stored offset is (2, 0).
    offset = CFPoint(target.x - home.x, target.y - home.y);
  } else if (type == EntityType::kAngularDimension) {
    const auto& angular = static_cast<const CAngDim&>(*m_copy);
    const DimArcPoints arc = angular.ComputeArcPoints();
    CFPoint onArc;
    ProjectPointOnArc(onArc, m_copy->Vertex(0), arc.start, arc.middle, arc.end, drag);
    // The projection keeps the text on the dimension's arc, and the offset counts from the middle
    // of that arc.
    offset = CFPoint(onArc.x - arc.middle.x, onArc.y - arc.middle.y);
  } else {
    // Radial and diameter: outside the circle the text follows the location;
    // inside it slides on the dimension line as the entity draws it.
    const auto& radial = static_cast<const CRadDiaDim&>(*m_copy);
    const CFPoint centre = m_copy->Vertex(0);
    const double radius = radial.GetRadius();
    if (PointDistance(centre, drag) > radius) {
      m_copy->SetVertex(2, drag);
    } else {
      CFPoint e1, e2;
      bool outside = false;
      radial.GetDimLineEnds(e1, e2, outside);
      CFPoint far;
      PolarPoint(far, centre, radius, PointAngle(e1, e2));
      CFPoint foot = centre;
      // Equal line ends give no direction to project on, so the foot stays at the centre.
      if (PointDistance(e1, e2) > 0.0)
        ProjectPointOnLongLine(foot, e1, e2, drag);
      m_copy->SetVertex(2, foot);
      // A diameter text counts from halfway between centre and circle, a radial text from the
      // centre. With the centre at (0, 0), radius 4, a line to the right and the foot at (3, 0),
      // the offset is (1, 0) for a diameter and (3, 0) for a radius.
      const CFPoint reference = type == EntityType::kDiameterDimension ? MidPoint(centre, far) : centre;
      offset = CFPoint(foot.x - reference.x, foot.y - reference.y);
    }
  }
  settings.TextOffsetX = offset.x;
  settings.TextOffsetY = offset.y;
  dim->SetDimSettings(settings);
}

void CDimensionMoveCommand::DrawCopy() {
  if (!m_copy)
    return;
  CDrawObjectPtrArray objects;
  objects.Add(m_copy.get());
  XorDrawObjects(objects, CFTransform());
  m_shown = true;
}

void CDimensionMoveCommand::EraseRubberBand() {
  // Drawing the same clone a second time by XOR removes it. Without the m_shown test a call with
  // nothing on screen would draw the clone instead.
  if (m_shown && m_copy) {
    CDrawObjectPtrArray objects;
    objects.Add(m_copy.get());
    XorDrawObjects(objects, CFTransform());
  }
  m_shown = false;
}

void CDimensionMoveCommand::OnCancel() {
  // The rubber band needs the clone to erase itself, so this comes before m_copy is reset.
  EraseRubberBand();
  if (m_picked) {
    m_picked->SetEraseLevel(0);
    // The pick took the original off the screen, so resetting its level is not enough and it is
    // drawn again.
    DrawObject(m_picked);
    m_picked = nullptr;
  }
  m_copy.reset();
  CCommand::OnCancel();
}

constexpr CommandRow kDimEditCommandsRows[] = {
    WithMenu({"DD", CommandIds::kDD, RUNTIME_CLASS(CDimDisplayCommand), "Dim Display", "Dimension"},
             {FrameMenu::kDimension, 3, 60, "Dim Dis&play"}),
    WithMenu({"UV", CommandIds::kUV, RUNTIME_CLASS(CDimensionMoveCommand), "Dimen Move", "Dimension"},
             {FrameMenu::kDimension, 3, 70, "Dimension Mo&ve"}),
};
COMMAND_FAMILY(DimEditCommands, CommandSet::kMain, kDimEditCommandsRows)
