/*
 * Lays out bearing and distance labels for lines and arcs and adds them to the drawing, singly
 * (BL) or along a connected chain (BU). A pick sets the two ends, BeginLabel builds the texts,
 * mouse moves rebuild them, and CommitLabel stores them and goes back to step 0. BU sends its
 * pieces down the same path, one per timer call. In table mode the text is a short tag whose row
 * waits in the document's table lists. The preview is exclusive-or, so EraseRubberBand must run
 * before ends, cursor or texts change.
 */
#include "survey/ui/CBearingLabelCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandChars.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/ObjectPick.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "drawing/DrawingTables.h"
#include "entities/CArc.h"
#include "entities/CDrawObject.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "survey/BearingLabelChain.h"
#include "survey/BearingSegmentLabel.h"
#include "survey/BearingSettings.h"
#include "survey/ConnectedChains.h"
#include "survey/LineCurveTables.h"
#include "survey/ui/CBearingSettingsDialog.h"
#include "util/CommandIds.h"
#include "util/InputState.h"
#include "util/UtilServices.h"

#include <QRegularExpression>
#include <QWidget>

#include <cmath>

IMPLEMENT_SERIAL(CBearingLabelCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAutoBearingLabelCommand, CBearingLabelCommand, 1, ClassCategory::plain);

namespace {

// OnChar receives Tab as a plain character code and tests it before all other keys.
constexpr unsigned kTabKey = 9;
constexpr unsigned kChainTimer = 1;
// The table command follows a tabled label after this delay.
constexpr int kTableCommandDelayMs = 100;
// Key under which CommitLabel stores the table row on the tag text, so a placed tag carries its
// own row data.
const QString kTableTagName = QStringLiteral("BEARING_LABEL");

// The line table mode lives for the run of the program, not in the settings.
bool g_lineTableMode = false;

// Read from the settings on each call, so a text size changed while a label is running takes
// effect at the next layout.
double TextHeight() { return GetSettingValues()->TextSettingsRecord.CharSize.cy; }

// Nearest point of the segment p1-p2 to the point.
CFPoint FootOnSegment(const CFPoint& p1, const CFPoint& p2, const CFPoint& point) {
  // The parameter t is the projection of the point on the line, held to 0..1 so the foot cannot
  // leave the segment. For p1 (0,0), p2 (10,0) and point (14,3), t is 1.4, is cut to 1, and the
  // foot is (10,0).
  const double dx = p2.x - p1.x;
  const double dy = p2.y - p1.y;
  const double squared = dx * dx + dy * dy;
  // Ends that coincide would divide by zero below; p1 is then the nearest point.
  if (squared == 0.0)
    return p1;
  const double t = std::clamp(((point.x - p1.x) * dx + (point.y - p1.y) * dy) / squared, 0.0, 1.0);
  return CFPoint(p1.x + t * dx, p1.y + t * dy);
}

CFPoint Along(const CFPoint& from, double length, double angle) {
  return CFPoint(from.x + length * std::cos(angle), from.y + length * std::sin(angle));
}

QString OnOff(bool on) { return on ? QStringLiteral("ON") : QStringLiteral("off"); }

}  // namespace

bool CBearingLabelCommand::IsLineTableMode() { return g_lineTableMode; }
void CBearingLabelCommand::SetLineTableMode(bool on) { g_lineTableMode = on; }

CBearingLabelCommand::CBearingLabelCommand() = default;
CBearingLabelCommand::~CBearingLabelCommand() = default;

// Resets the state of one run; BU calls it first and then overrides parts of it. A stored pick
// method other than kPointPick counts as kObjectPick, so the member holds one of the two values
// from here on.
bool CBearingLabelCommand::Start() {
  m_texts.clear();
  m_arc = false;
  m_drawn = false;
  m_formatPrompt = false;
  m_distancePhase = false;
  m_rotated = false;
  m_rotation = 0.0;
  m_tableMode = false;
  m_approached = true;
  m_undoPosition = 0;
  m_placedCount = 0;
  m_pickMethod = GetSettingValues()->BearingLabelPickMethod == kPointPick ? kPointPick : kObjectPick;
  m_curveNumbers.clear();
  // A new run collects its own rows.
  if (DrawingDocument* document = GetDocument()) {
    document->GetTables().lineTableRows.clear();
    document->GetTables().curveTableRows.clear();
  }
  return false;
}

QString CBearingLabelCommand::GetTitle() const {
  QString title = m_automatic ? QStringLiteral("Auto Bearing Label") : QStringLiteral("Bearing Label");
  // The title shows the first text of the current layout, so it follows a flip or a format change.
  // Arcs are left out, and so is the wait for the second point, when no text exists yet.
  if (GetStep() >= 1 && !m_arc && !m_texts.empty() && m_pickMethod == kObjectPick) {
    title += QStringLiteral("    /    ") + m_texts.front()->GetText();
    if (LabelFactorApplies(false))
      title += QStringLiteral(" / [Warning - conversion factor < %1 > applied to distance]")
                   .arg(QString::number(GetSettingValues()->BearingConversionFactor, 'f', 16));
  }
  return title;
}

QString CBearingLabelCommand::GetPrompt() const {
  if (m_formatPrompt)
    return QStringLiteral(
               "Label.Formats:.[1].Bear-Dist/   [2].Dist/   [3].Bear/   [4].Bear/Dist   [5].Dist/Bear   "
               "[6]./Bear-Dist   [7]./Dist   [8]./Bear   [9].Bear.<split>.Dist >") +
           GetInputText();
  QString prompt;
  // This test comes first because step 1 means two things: waiting for the second point, or
  // placing the label. OnPointInput switches the method to kObjectPick once the second point is
  // in, and the later branches then give the placement prompts.
  if (m_pickMethod == kPointPick)
    prompt = GetStep() == 0 ? QStringLiteral("Select 1st Point> ") : QStringLiteral("Select 2nd Point> ");
  else if (GetStep() == 0)
    prompt = QStringLiteral("Select Line or Arc object to label (pick will show direction) > ");
  else if (m_distancePhase)
    prompt = QStringLiteral("Select far right point for Distance placement> ");
  else if (m_split)
    prompt = QStringLiteral("Select far left point for Bearing placement> ");
  else
    prompt = QStringLiteral("Select label placement point> ");
  // Typed characters are part of the prompt, so the prompt has to be built again to show them.
  return prompt + GetInputText();
}

QString CBearingLabelCommand::GetOptionLine() const {
  if (m_formatPrompt || m_distancePhase)
    return {};
  if (GetStep() == 0) {
    const QString method = m_pickMethod == kPointPick ? QStringLiteral("[P]ick.method(2-pick.points)")
                                                      : QStringLiteral("[P]ick.method(1-pick.object)");
    return QStringLiteral("[BQ].Bearing.settings   [L]abel.format(%1)   %2").arg(GetBearingLabelFormatName(), method);
  }
  QString line = QStringLiteral(".[TAB]=Table_(%1)").arg(OnOff(m_tableMode));
  // The flip is offered under nearly the conditions in which OnChar takes F: a line, not an arc,
  // and with the preview switched on.
  if (!m_arc && m_showPreview)
    line += QStringLiteral("   /   [F]lip.direction");
  const bool floating = m_ctrl;
  line += QStringLiteral("   /   ") + (floating ? QStringLiteral("[<Ctrl+Scroll>] to rotate text 90\u00B0")
                                              : QStringLiteral("-- press [<Ctrl>] key to float text"));
  line += QStringLiteral("   /...[BQ].Bearing.settings");
  return line;
}

// Copies what the label needs out of the object: ends, and for an arc also centre, radius, middle
// vertex and curve data. Nothing points back to the object afterwards, so callers may pass a
// temporary piece, as PickObject and LabelNext do.
void CBearingLabelCommand::TakeObject(const CDrawObject& object) {
  m_arc = object.GetTypeCode() == EntityType::kArc;
  m_p1 = object.Vertex(0);
  // An arc's vertices are read as first end, middle, second end (0, 1, 2); a line has its ends at
  // 0 and 1.
  m_p2 = object.Vertex(m_arc ? 2 : 1);
  if (m_arc) {
    // The curve data are asked of a copy: the arc works them out in place.
    const std::unique_ptr<CDrawObject> copy = object.Clone();
    CArc& arc = static_cast<CArc&>(*copy);
    double start = 0.0;
    double sweep = 0.0;
    arc.GetArcData(m_centre, m_radius, start, sweep);
    m_arcMiddle = object.Vertex(1);
    double chord = 0.0;
    arc.GetCurveData(m_curve.delta, m_curve.radius, m_curve.length, m_curve.tangent, chord);
  }
  m_curve.p1 = m_p1;
  m_curve.p2 = m_p2;
}

// Finds the object at the point and loads it through TakeObject. When it answers false the ends of
// the previous label are still in place, so callers must not go on to BeginLabel.
bool CBearingLabelCommand::PickObject(const CFPoint& point) {
  CDrawObject* object =
      PickObjectAt(*this, point, {EntityType::kLine, EntityType::kArc, EntityType::kComplexCurve});
  if (object == nullptr)
    return false;
  if (object->GetTypeCode() == EntityType::kComplexCurve) {
    // A polyline is labelled by its piece at the pick.
    CDrawObjectArray pieces;
    // The pieces belong to this local array and go with it; TakeObject below copies from the
    // nearest one while it still exists.
    AppendChainPieces(pieces, *object);
    const CDrawObject* nearest = nullptr;
    double best = 0.0;
    for (const auto& piece : pieces) {
      const int type = piece->GetTypeCode();
      CFPoint foot;
      const double d = piece->DistanceToPoint(point, foot);
      // Pieces other than lines and arcs are passed over even when they are nearer. On equal
      // distances the earlier piece stays, because the comparison is strict.
      if ((type == EntityType::kLine || type == EntityType::kArc) && (nearest == nullptr || d < best)) {
        nearest = piece.get();
        best = d;
      }
    }
    if (nearest == nullptr)
      return false;
    TakeObject(*nearest);
  } else {
    TakeObject(*object);
  }
  // The reading direction runs toward the end nearer the pick.
  if (PointDistance(point, m_p1) < PointDistance(point, m_p2))
    FlipDirection();
  return true;
}

// Swaps the reading direction. At step 0 nothing is drawn or collected yet, so the swap is all
// there is to do; PickObject relies on this. Later the table row has to be rebuilt before the
// layout, as it is made from the two ends.
void CBearingLabelCommand::FlipDirection() {
  // The arrows go with the direction they were drawn for.
  if (GetStep() != 0)
    EraseRubberBand();
  // The curve data hold their own copy of the ends, used for the curve label and table row, so
  // both pairs must be swapped together.
  std::swap(m_p1, m_p2);
  std::swap(m_curve.p1, m_curve.p2);
  if (GetStep() == 0)
    return;
  if (m_tableMode)
    RebuildTableRow();
  LayoutLabel();
  DrawPreview();
}

// Begins a label for the ends already in m_p1, m_p2 and m_arc; the caller sets step 1 afterwards.
// The table row is collected now, before the label is placed, so the tag number is known for the
// preview. A label given up must therefore take its row out again through WithdrawTableRow.
void CBearingLabelCommand::BeginLabel() {
  m_approached = false;
  m_placementStep = false;
  m_distancePhase = false;
  // Curves remember table mode in the settings, lines in a variable that lasts for the run of the
  // program. The choice depends on m_arc, which must be set by now.
  m_tableMode = m_arc ? GetSettingValues()->CurveTableMode != 0 : g_lineTableMode;
  m_tableTag.clear();
  m_tableRow.clear();
  if (m_tableMode)
    CollectTableRow();
  m_curveTag = m_automatic && m_arc && m_tableMode;
  // The starting cursor stands in for a mouse position, so that LayoutLabel has a point to work
  // with before the first move.
  m_cursor = m_curveTag ? CurveTagPoint() : MidPoint(m_p1, m_p2);
  LayoutLabel();
}

// Goes from the centre through the arc's middle vertex to one text height beyond the curve. With
// radius 50 and text height 2 the tag point is 52 from the centre, outside the arc on either side
// of its chord.
CFPoint CBearingLabelCommand::CurveTagPoint() const {
  const double distance = m_radius + TextHeight();
  const double along = std::atan2(m_arcMiddle.y - m_centre.y, m_arcMiddle.x - m_centre.x);
  return CFPoint(m_centre.x + distance * std::cos(along), m_centre.y + distance * std::sin(along));
}

// The point BU commits with when it places labels itself: the tag point for a tabled curve, else
// the middle between the ends, which for an arc lies on its chord.
CFPoint CBearingLabelCommand::AutoPlacePoint() const {
  return m_curveTag ? CurveTagPoint() : MidPoint(m_p1, m_p2);
}

// Points straight into the document's tables, to the list that matches m_arc, or is null without a
// document. Since m_arc picks the list, it must not change between collecting a row and
// withdrawing it.
QStringList* CBearingLabelCommand::CollectedRows() const {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return nullptr;
  DrawingTables& tables = document->GetTables();
  return m_arc ? &tables.curveTableRows : &tables.lineTableRows;
}

// Keeps the tag number and replaces the row where it stands, so the order of the table does not
// change. The old text is needed to find the row, hence the copy taken before the new one is
// built.
void CBearingLabelCommand::RebuildTableRow() {
  const QString before = m_tableRow;
  m_tableTag = (m_arc ? QStringLiteral("C%1") : QStringLiteral("L%1")).arg(m_tableNumber);
  m_tableRow = m_arc ? BuildCurveTableRow(m_curve, m_tableNumber) : BuildLineTableRow(m_p1, m_p2, m_tableNumber);
  QStringList* rows = CollectedRows();
  const qsizetype at = rows ? rows->lastIndexOf(before) : -1;
  if (at >= 0)
    (*rows)[at] = m_tableRow;
}

// Gives the label its number, tag and row. With number 3 a curve gets the tag C3 and a line L3.
// Without a document the numbering starts from an empty object list and the row is kept in
// m_tableRow alone.
void CBearingLabelCommand::CollectTableRow() {
  QStringList* rows = CollectedRows();
  DrawingDocument* document = GetDocument();
  static const CDrawObjectArray kNoObjects;
  const CDrawObjectArray& objects = document ? document->GetCurrentObjectArray() : kNoObjects;
  // The rows still waiting for their table count as well: two labels never share a tag.
  m_tableNumber = m_arc ? NextCurveTableNumber(objects, m_curveNumbers)
                        : NextLineTableNumber(objects, rows ? *rows : QStringList(), true);
  m_tableTag = (m_arc ? QStringLiteral("C%1") : QStringLiteral("L%1")).arg(m_tableNumber);
  m_tableRow = m_arc ? BuildCurveTableRow(m_curve, m_tableNumber) : BuildLineTableRow(m_p1, m_p2, m_tableNumber);
  if (rows != nullptr)
    rows->append(m_tableRow);
}

void CBearingLabelCommand::WithdrawTableRow() {
  if (QStringList* rows = CollectedRows()) {
    // Searched from the end because the current label's row was appended last; an equal row of an
    // earlier label stays.
    const qsizetype at = rows->lastIndexOf(m_tableRow);
    if (at >= 0)
      rows->removeAt(at);
  }
  // The tag is free again for the next curve of this run.
  if (m_arc)
    std::erase(m_curveNumbers, m_tableNumber);
  m_tableTag.clear();
  m_tableRow.clear();
}

// Switches the running label between tag and full text and keeps the choice as the start value for
// later labels of the same kind. Switching on is refused at step 0, where there is no label to
// number, and while a split label waits for its distance.
void CBearingLabelCommand::ToggleTableMode() {
  if (m_tableMode) {
    m_tableMode = false;
    if (m_arc)
      GetSettingValues()->CurveTableMode = 0;
    else
      g_lineTableMode = false;
    WithdrawTableRow();
  } else {
    if (GetStep() == 0 || m_distancePhase)
      return;
    CollectTableRow();
    if (m_arc)
      GetSettingValues()->CurveTableMode = 1;
    else
      g_lineTableMode = true;
    m_tableMode = true;
  }
  // The old texts are still in m_texts here, so this draws exactly what is on the screen and
  // removes it. After LayoutLabel it would draw the new texts instead and leave the old ones
  // behind.
  EraseRubberBand();
  LayoutLabel();
  DrawPreview();
  UpdatePromptBar(kOptionBar, {});
}

// Handles a click by step: the first point or object pick at step 0, the second point, the label
// placement at step 1, and the distance of a split label at step 2.
CCommandResult CBearingLabelCommand::OnPointInput(const CFPoint& point) {
  if (m_pickMethod == kPointPick) {
    if (GetStep() == 0) {
      // All three points are set to the click, so the ends coincide and no text can be laid out
      // until the second point arrives.
      m_p1 = m_p2 = m_cursor = point;
      m_rotation = 0.0;
      SetStep(1);
      return {};
    }
    // Equal points give no direction. The first point and the step are kept, so the user can
    // simply pick another second point.
    if (point == m_p1) {
      RefuseTypedInput(QStringLiteral("The two points are the same"));
      return {};
    }
    m_p2 = point;
    m_arc = false;
    // Later labels of this run are object picks.
    m_pickMethod = kObjectPick;
    BeginLabel();
    SetStep(1);
    UpdatePromptBar(kPromptBar, {});
    UpdatePromptBar(kOptionBar, {});
    return {};
  }
  if (GetStep() == 0) {
    if (!PickObject(point)) {
      ShowNotFoundWarning(QStringLiteral("Line or Arc not found, please try again."));
      SetStep(0);
      return {};
    }
    BeginLabel();
    SetStep(1);
    return {};
  }
  if (m_distancePhase) {
    CommitSplitDistance(point);
    SetStep(0);
    return {};
  }
  CommitLabel(point);
  return {};
}

// Answers true when the label is finished and false when a split label still needs its distance
// point. If the layout gives no text, nothing is added to the document, but the step still returns
// to 0.
bool CBearingLabelCommand::CommitLabel(const CFPoint& point) {
  EraseRubberBand();
  // The layout is repeated for the clicked point, which may differ from the last mouse position,
  // for instance when BU passes in a computed one.
  m_cursor = point;
  LayoutLabel();
  if (m_split && m_texts.size() == 2 && !PlacesSplitAtOnce()) {
    // The bearing stays where it is shown; the distance follows the cursor.
    m_distancePhase = true;
    m_approached = false;
    SetStep(2);
    LayoutLabel();
    DrawPreview();
    UpdatePromptBar(kPromptBar, {});
    UpdatePromptBar(kOptionBar, {});
    return false;
  }
  if (!m_texts.empty()) {
    // The tag is the single text of a tabled label, so the front element is the one to carry the
    // row. This has to happen before the texts are moved into the array below.
    if (m_tableMode)
      m_texts.front()->SetXDataString(kTableTagName, 0, m_tableRow);
    CDrawObjectArray placed;
    if (m_arc && !m_tableMode && GetSettingValues()->ExplodeArcLabels != 0) {
      // "Individual Text Lines": the curve label goes down as one text per line.
      for (std::unique_ptr<CTextLine>& text : m_texts)
        text->SplitIntoLines(placed, 1);
      m_texts.clear();
    }
    // Ownership passes to the array and leaves empty pointers in m_texts, which is why m_texts is
    // cleared before anything can draw or lay out again.
    for (std::unique_ptr<CTextLine>& text : m_texts)
      placed.Add(std::move(text));
    DrawingTransaction change = BeginChange(kUndoAdd);
    change.Add(placed);
    change.Commit();
    CloseEditScope();
    CountPlacedLabel();
    // BL hands a tabled label to its table at once; BU once its chain is done.
    if (m_tableMode && !m_automatic)
      Host().PostCommandLater(int(m_arc ? CommandIds::kSlashCURVETABLE : CommandIds::kSlashLINETABLE),
                              kTableCommandDelayMs);
  }
  m_texts.clear();
  m_tableMode = false;
  SetStep(0);
  return true;
}

void CBearingLabelCommand::CountPlacedLabel() {
  // A label placed after "OO" drops what "UU" could have brought back.
  if (m_undoPosition < m_placedCount)
    m_undoPosition = m_placedCount = 0;
  ++m_undoPosition;
  ++m_placedCount;
}

// The count is tested before the document is asked, so with no counted label left OO beeps and the
// document's undo levels are not touched. The position moves only after the undo has worked.
void CBearingLabelCommand::UndoLabel() {
  DrawingDocument* document = GetDocument();
  if (m_undoPosition <= 0 || document == nullptr || !document->UndoLastLevel(false)) {
    ErrorBeep();
    return;
  }
  --m_undoPosition;
}

// The mirror of UndoLabel: allowed while the position is below the number of placed labels. After
// three labels and one OO the position is 2 of 3, and one UU is possible.
void CBearingLabelCommand::RedoLabel() {
  DrawingDocument* document = GetDocument();
  if (m_undoPosition >= m_placedCount || document == nullptr || !document->UndoLastLevel(true)) {
    ErrorBeep();
    return;
  }
  ++m_undoPosition;
}

// Answers true when the two letters were a command and have been used up. On false OnChar carries
// on with the key, and the input line is left as it was.
bool CBearingLabelCommand::TakeTwoLetterCode(const QString& code) {
  if (code == u"OO" || code == u"UU") {
    SetInputText(QString(), false);
    EraseRubberBand();
    if (code == u"OO")
      UndoLabel();
    else
      RedoLabel();
    DrawPreview();
    return true;
  }
  if (code == u"BQ") {
    // The settings dialog opens over the running label, which sees each change.
    SetInputText(QString(), false);
    CCommandProcessor* processor = GetProcessor();
    QWidget* view = processor ? processor->GetHost().GetViewWindow() : nullptr;
    CBearingSettingsDialog::Open(processor, view ? view->window() : nullptr);
    return true;
  }
  if (!code.startsWith(u'Z') && code != u"RD" && code != u"PA")
    return false;
  // Zooms, redraws and pans run over the label and hand it back.
  CCommandProcessor* processor = GetProcessor();
  // Looked up before the input line is cleared, so letters that match no command stay in the line.
  CCmdCreateContext context;
  if (processor == nullptr || !processor->GetCommandTable().Lookup(code, context))
    return false;
  SetInputText(QString(), false);
  processor->RunCommand(context);
  return true;
}

// Finishes a split label. m_distancePhase must still be set during LayoutLabel, because that flag
// makes it keep the placed bearing text and move just the distance; it is cleared at the end. The
// caller sets the step.
void CBearingLabelCommand::CommitSplitDistance(const CFPoint& point) {
  EraseRubberBand();
  m_cursor = point;
  LayoutLabel();
  // Both halves of the label go in one undo level.
  CDrawObjectArray placed;
  for (std::unique_ptr<CTextLine>& text : m_texts)
    placed.Add(std::move(text));
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(placed);
  change.Commit();
  CloseEditScope();
  CountPlacedLabel();
  m_texts.clear();
  m_distancePhase = false;
}

// Follows the cursor once there is a label to show. While the second point is awaited there are no
// texts, so the move is ignored.
void CBearingLabelCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  if (GetStep() == 0 || (m_pickMethod == kPointPick && GetStep() == 1 && m_texts.empty()))
    return;
  m_ctrl = (flags & MK_CONTROL) != 0;
  EraseRubberBand();
  m_cursor = point;
  LayoutLabel();
  DrawPreview();
}

// Ctrl with the wheel turns the text in quarter turns; other wheel input goes to the base class.
bool CBearingLabelCommand::OnWheelModifier(const WheelInput& wheel) {
  if (!wheel.ctrl || GetStep() == 0 || m_texts.empty())
    return CCommand::OnWheelModifier(wheel);
  m_ctrl = true;
  // The first notch just switches to the fixed angle 0, and turning begins with the second one.
  if (!m_rotated) {
    m_rotated = true;
    m_rotation = 0.0;
  } else {
    m_rotation += wheel.delta > 0 ? kPi / 2.0 : -kPi / 2.0;
    // Keeps the angle within half a turn either way. Three upward notches after the first give 90,
    // 180 and then -90 degrees instead of 270.
    m_rotation = std::remainder(m_rotation, 2.0 * kPi);
  }
  EraseRubberBand();
  LayoutLabel();
  DrawPreview();
  // Shown after the layout, since LayoutLabel sets the rotation back to 0 when the placement is
  // not floating.
  ShowPromptMessage(QStringLiteral("Text Angle = [%1]").arg(AngleToText(m_rotation * 180.0 / kPi, true)));
  return true;
}

void CBearingLabelCommand::EraseRubberBand() {
  // Drawn a second time in exclusive-or, the preview goes.
  if (m_drawn)
    DrawPreview();
  m_drawn = false;
}

// Draws or removes the preview, as a second exclusive-or pass undoes the first; m_drawn records
// which state the screen is in. The first test still lets a drawn preview be removed after
// m_showPreview has been switched off.
void CBearingLabelCommand::DrawPreview() {
  if (!m_showPreview && !m_drawn)
    return;
  CDrawObjectPtrArray objects;
  GetPreviewObjects(objects);
  XorDrawObjects(objects, GetIdentityMatrix());
  if (!m_arc)
    DrawDirectionArrows();
  m_drawn = !m_drawn;
}

void CBearingLabelCommand::DrawDirectionArrows() {
  CommandView* view = GetCommandView();
  if (view == nullptr || m_p1 == m_p2)
    return;
  // The line and two chevrons at P2, a tenth of a screen inch apart, pointing along the reading.
  const COLORREF color = GetSettingValues()->RubberbandColor;
  view->XorLine(m_p1, m_p2, color);
  // The angle points from P2 back to P1, and each arm leans 22.5 degrees to one side of it. For P1
  // (0,0) and P2 (10,0) it is 180 degrees, so the arms run at 157.5 and 202.5 and the tip points
  // along the reading direction.
  const double back = std::atan2(m_p1.y - m_p2.y, m_p1.x - m_p2.x);
  const double arm = view->ScreenToWorldLength(0.2);
  const double gap = view->ScreenToWorldLength(0.1);
  if (!(arm > 0.0))
    return;
  for (const CFPoint& tip : {m_p2, Along(m_p2, gap, back)}) {
    view->XorLine(tip, Along(tip, arm, back + kPi / 8.0), color);
    view->XorLine(tip, Along(tip, arm, back - kPi / 8.0), color);
  }
}

bool CBearingLabelCommand::OnTextInput(const QString& text) {
  // Enter on an empty line at the placement step keeps the label's default side.
  if (text.isEmpty() && GetStep() >= 1 && !m_formatPrompt && m_pickMethod == kObjectPick)
    m_placementStep = true;
  return CCommand::OnTextInput(text);
}

// The order matters: the preview is removed while its texts still exist, and the row is withdrawn
// while m_tableMode is still set. Rows of labels already placed stay, because CommitLabel clears
// the mode when it finishes.
void CBearingLabelCommand::OnCancel() {
  EraseRubberBand();
  // A label that is not placed leaves no row for the table.
  if (m_tableMode && GetStep() > 0)
    WithdrawTableRow();
  m_tableMode = false;
  // A split label whose distance was not placed leaves nothing behind.
  m_texts.clear();
  m_distancePhase = false;
  CCommand::OnCancel();
}

bool CBearingLabelCommand::AcceptsNestedCommand(quint32 commandId) const {
  return commandId == CommandIds::kSlashLINETABLE || commandId == CommandIds::kSlashCURVETABLE ||
         commandId == CommandIds::kDotPASTEMATRIXTT;
}

// The preview is taken off before another command draws, and OnResume puts it back; otherwise the
// next exclusive-or pass could meet a changed screen.
void CBearingLabelCommand::OnNestedStart(quint32 /*commandId*/) {
  if (GetStep() > 0)
    EraseRubberBand();
}

void CBearingLabelCommand::OnResume(quint32 /*endedCommandId*/) {
  // Between labels nothing follows the cursor.
  if (GetStep() > 0)
    DrawPreview();
  UpdatePromptBar(kPromptBar, {});
  UpdatePromptBar(kOptionBar, {});
}

// Keys are tried in a fixed order: Tab, the open format prompt, two-letter codes, then single
// letters. A single letter counts only on an empty input line. A first O is not taken here and
// goes to the input line; the second O then finds it there and makes OO.
bool CBearingLabelCommand::OnChar(unsigned character) {
  const QChar c{char16_t(character)};
  const bool empty = GetInputText().isEmpty();
  if (character == kTabKey && GetStep() > 0 && !m_formatPrompt) {
    ToggleTableMode();
    return true;
  }
  if (m_formatPrompt) {
    // A digit picks the format; any other key leaves it as it was.
    m_formatPrompt = false;
    SetLabelFormatByKey(c);
    UpdatePromptBar(kPromptBar, {});
    UpdatePromptBar(kOptionBar, {});
    return true;
  }
  const QChar letter = c.toUpper();
  if (GetInputText().size() == 1 && letter.isLetter() && GetInputText().at(0).isLetter() &&
      TakeTwoLetterCode(GetInputText().toUpper() + letter))
    return true;
  if (!empty)
    return false;
  if (GetStep() >= 1 && !m_arc && letter == QLatin1Char('F') && !m_texts.empty()) {
    FlipDirection();
    return true;
  }
  if (GetStep() == 0 && letter == QLatin1Char('L')) {
    m_formatPrompt = true;
    GetSettingValues()->BearingLabel = 1;
    UpdatePromptBar(kPromptBar, {});
    UpdatePromptBar(kOptionBar, {});
    return true;
  }
  if (GetStep() == 0 && letter == QLatin1Char('P') && !m_automatic) {
    // A macro names the method ("2": two points); else the key toggles it.
    CMacroProcessor& macro = GetMacroProcessor();
    QString parameter;
    if (macro.IsActive() && macro.GetStatementParam(parameter, 1) && !parameter.trimmed().isEmpty())
      m_pickMethod = parameter.trimmed() == QStringLiteral("2") ? kPointPick : kObjectPick;
    else
      m_pickMethod = m_pickMethod == kPointPick ? kObjectPick : kPointPick;
    UpdatePromptBar(kPromptBar, {});
    UpdatePromptBar(kOptionBar, {});
    return true;
  }
  return false;
}

// Hands out plain pointers while m_texts keeps the ownership. The list is good until the next
// LayoutLabel, which replaces the texts.
void CBearingLabelCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  for (const std::unique_ptr<CTextLine>& text : m_texts)
    objects.Add(text.get());
}

std::unique_ptr<CTextLine> CBearingLabelCommand::MakeText(const QString& text) const {
  Settings& configuration = *GetSettingValues();
  CTextSettings record = configuration.TextSettingsRecord;
  record.Layer = GetTextLayer(configuration);
  return CTextLine::CreateFromSettings(text, record);
}

// Rebuilds m_texts from the ends, cursor, rotation and settings. It draws nothing, so the caller
// removes the old preview first and draws the new one after. Ends that coincide leave m_texts
// empty, which other methods take as having no label.
void CBearingLabelCommand::LayoutLabel() {
  // The bearing of a split label stays where its click put it.
  std::unique_ptr<CTextLine> placedBearing;
  // The bearing must be moved out before the clear below, or the text the user has already placed
  // would be destroyed.
  if (m_distancePhase && m_texts.size() == 2)
    placedBearing = std::move(m_texts.front());
  m_texts.clear();
  if (m_p1 == m_p2)
    return;
  const Settings& settings = *GetSettingValues();
  BearingLabelInput in;
  in.p1 = m_p1;
  in.p2 = m_p2;
  in.cursor = m_cursor;
  in.height = TextHeight();
  in.offset = settings.BearingLabelOffset;
  in.rule = settings.LabelAngleRule;
  in.rotation = m_rotation;
  in.flat = m_rotated;
  in.placementStep = m_placementStep;
  in.ctrl = m_ctrl;
  in.arc = m_arc;
  in.curveLabel = m_arc;
  if (m_arc) {
    in.foot = m_cursor;
    // For an arc the distance is measured along the radius, on either side of the curve: with
    // radius 50, a cursor 47 or 53 from the centre gives 3.
    in.cursorDistance = std::fabs(PointDistance(m_cursor, m_centre) - m_radius);
  } else {
    in.foot = FootOnSegment(m_p1, m_p2, m_cursor);
    in.cursorDistance = PointDistance(in.foot, m_cursor);
    // Set once the cursor's foot comes within three text heights of the middle, 6 units for a
    // height of 2, and kept when the cursor moves away again. BeginLabel and the distance phase of
    // a split label clear it.
    if (PointDistance(in.foot, MidPoint(m_p1, m_p2)) <= 3.0 * in.height)
      m_approached = true;
  }
  in.approached = m_approached;
  const int top = settings.BearingTopLabelFormat;
  const int bottom = settings.BearingBottomLabelFormat;
  in.twoTextFormat = (top == 2 && bottom == 3) || (top == 3 && bottom == 2);

  QString first;
  QString second;
  if (m_tableMode) {
    first = m_tableTag;
  } else if (m_arc) {
    first = BuildCurveLabelText(m_curve, false);
  } else {
    BuildBearingLabelTexts(m_p1, m_p2, first, second);
    // A label with one text always has it in first, so that it gets labelPoint and can be searched
    // for a separator below.
    if (first.isEmpty())
      std::swap(first, second);
  }
  QString splitPart;
  m_split = false;
  if (!m_arc && !m_tableMode) {
    // A tab separates bearing and distance side by side; a carriage return separates two lines. "N
    // 45 E\t100.00" is cut at index 6 into "N 45 E" and "100.00" and sets m_split. With a carriage
    // return the tail becomes the second text if that is still empty.
    const qsizetype cut = first.indexOf(QRegularExpression(QStringLiteral("[\t\r]")));
    if (cut >= 0) {
      m_split = first.at(cut) == QLatin1Char('\t');
      splitPart = first.mid(cut + 1);
      first.truncate(cut);
      if (!m_split && second.isEmpty())
        second = splitPart;
    }
  }
  in.split = m_split;
  const BearingLabelPlacement placed = LayoutBearingLabel(in);
  // A rotation is kept only while the label floats, so a label that goes back to its line does not
  // bring an old angle along.
  if (!placed.floating) {
    m_rotation = 0.0;
    m_rotated = false;
  }
  if (m_arc && !m_tableMode) {
    // One multi-line text, left-justified and level, its first line at the cursor.
    const QStringList lines = first.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Curve data without any line of text leave the label empty.
    if (lines.isEmpty())
      return;
    std::unique_ptr<CTextLine> text = MakeText(lines.join(QLatin1Char('\r')));
    text->SetJustification('L');
    text->SetAngle(0.0);
    text->SetVertex(0, placed.labelPoint);
    m_texts.push_back(std::move(text));
    return;
  }
  const auto make = [&](const QString& text) {
    std::unique_ptr<CTextLine> line = MakeText(text);
    line->SetJustification(m_arc ? 'L' : 'C');
    // A curve tag placed by BU in table mode runs along the chord from P1 to P2; other texts take
    // the angle the placement worked out.
    line->SetAngle(m_curveTag && m_tableMode ? std::atan2(m_p2.y - m_p1.y, m_p2.x - m_p1.x) : placed.readingAngle);
    return line;
  };
  if (m_split) {
    std::unique_ptr<CTextLine> distance = make(splitPart);
    if (placedBearing) {
      distance->SetVertex(0, placed.labelPoint);
      // The bearing must stay at the front, as the next layout in this phase keeps the front text
      // and builds the other one anew.
      m_texts.push_back(std::move(placedBearing));
      m_texts.push_back(std::move(distance));
      return;
    }
    std::unique_ptr<CTextLine> bearing = make(first);
    const double w1 = bearing->GetLength();
    const double w2 = distance->GetLength();
    const CFPoint left = Along(placed.labelPoint, -(w1 + w2) / 2.0, placed.readingAngle);
    bearing->SetVertex(0, left);
    distance->SetVertex(0, Along(left, 2.0 * in.height + w1, placed.readingAngle));
    m_texts.push_back(std::move(bearing));
    m_texts.push_back(std::move(distance));
    return;
  }
  for (const auto& [text, point] : {std::pair{first, placed.labelPoint}, std::pair{second, placed.bottomPoint}}) {
    // A tag or a one-text label leaves second empty, and m_texts then holds one element.
    if (text.isEmpty())
      continue;
    std::unique_ptr<CTextLine> line = make(text);
    line->SetVertex(0, point);
    m_texts.push_back(std::move(line));
  }
}

// ---- BU

CAutoBearingLabelCommand::CAutoBearingLabelCommand() = default;
CAutoBearingLabelCommand::~CAutoBearingLabelCommand() = default;

// The base Start comes first because it resets the shared state and loads the pick method from the
// settings; BU then forces object picks. With automatic placement the preview is off, since each
// label is committed as soon as it is laid out.
bool CAutoBearingLabelCommand::Start() {
  CBearingLabelCommand::Start();
  m_automatic = true;
  m_pickMethod = kObjectPick;
  m_autoPlace = GetSettingValues()->AutoPlaceBearings != 0;
  m_showPreview = !m_autoPlace;
  m_chainStarted = false;
  m_chain = CDrawObjectArray();
  return false;
}

QString CAutoBearingLabelCommand::GetTitle() const { return CBearingLabelCommand::GetTitle(); }

QString CAutoBearingLabelCommand::GetOptionLine() const {
  if (GetStep() != 0 || IsFormatPromptOpen())
    return CBearingLabelCommand::GetOptionLine();
  return QStringLiteral("[BQ].Bearing.settings   [L]abel.format(%1)   [A]uto.Place.Bearings(%2)")
      .arg(GetBearingLabelFormatName(), OnOff(m_autoPlace));
}

// The first pick loads the object, collects the rest of its chain and labels the picked piece.
// Later clicks place the current label; clicks between two labels, at step 0 with the chain
// started, are ignored.
CCommandResult CAutoBearingLabelCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() == 0 && !m_chainStarted) {
    DrawingDocument* document = GetDocument();
    if (document == nullptr || !PickObject(point)) {
      ShowNotFoundWarning(QStringLiteral("Line or Arc not found, please try again."));
      return {};
    }
    m_pick = point;
    m_chainStarted = true;
    // The connected line work, without the picked piece, in chain order.
    CDrawObjectArray connected;
    CollectConnectedChain(document->GetCurrentObjectArray(), document->GetLayerTable(), connected, point,
                          PickToleranceFor(GetSettingValues()->Tolerance));
    std::unique_ptr<CDrawObject> picked;
    double nearest = -1.0;
    qsizetype at = -1;
    for (qsizetype i = 0; i < connected.GetSize(); ++i) {
      CFPoint foot;
      const double d = connected.GetAt(i)->DistanceToPoint(point, foot);
      // The collected piece nearest the pick stands for the object PickObject has already loaded.
      // It is detached so that it is not labelled twice, and it serves as the start for ordering
      // the others.
      if (at < 0 || d < nearest) {
        nearest = d;
        at = i;
      }
    }
    // With nothing collected the chain stays empty, and the first timer call after this label ends
    // the command.
    if (at >= 0) {
      picked = connected.Detach(at);
      ChainFromPick(connected, *picked, point, GetSettingValues()->SeedFillGapTol);
      m_chain = std::move(connected);
    }
    BeginLabel();
    SetStep(1);
    // The base method is called by name, because going through this override again would start the
    // timer a second time.
    if (m_autoPlace)
      CBearingLabelCommand::OnPointInput(AutoPlacePoint());
    // The timer starts once the step is back at 0. A label that still waits for a point holds the
    // chain until it is placed.
    if (GetStep() == 0)
      StartTimer(kChainTimer, kChainTickMs);
    return {};
  }
  if (GetStep() == 0)
    return {};
  CBearingLabelCommand::OnPointInput(point);
  if (GetStep() == 0)
    StartTimer(kChainTimer, kChainTickMs);
  return {};
}

// Labels one piece per timer call. An empty chain means the work is done, and the command ends.
void CAutoBearingLabelCommand::LabelNext() {
  if (m_chain.IsEmpty()) {
    // The chain is labelled: its collected rows go to their table, curves first.
    if (DrawingDocument* document = GetDocument()) {
      const DrawingTables& tables = document->GetTables();
      if (!tables.curveTableRows.isEmpty())
        Host().PostCommandLater(int(CommandIds::kSlashCURVETABLE), kTableCommandDelayMs);
      else if (!tables.lineTableRows.isEmpty())
        Host().PostCommandLater(int(CommandIds::kSlashLINETABLE), kTableCommandDelayMs);
    }
    EndCommand();
    return;
  }
  // The piece is owned here and goes at the end of the function; TakeObject has copied its values
  // by then. There is no pick to compare with, so it is read in the order of its own vertices.
  const std::unique_ptr<CDrawObject> next = m_chain.Detach(0);
  TakeObject(*next);
  BeginLabel();
  SetStep(1);
  if (m_autoPlace) {
    CBearingLabelCommand::OnPointInput(AutoPlacePoint());
  } else {
    DrawPreview();
  }
  if (GetStep() == 0)
    StartTimer(kChainTimer, kChainTickMs);
}

void CAutoBearingLabelCommand::OnCommandTimer(unsigned id) {
  if (id == kChainTimer)
    LabelNext();
}

// A switches automatic placement at any step while the input line is empty. A label already
// waiting still needs its click; the new setting decides how the next piece is placed.
bool CAutoBearingLabelCommand::OnChar(unsigned character) {
  const QChar letter = QChar(char16_t(character)).toUpper();
  if (letter == QLatin1Char('A') && GetInputText().isEmpty() && !IsFormatPromptOpen()) {
    m_autoPlace = !m_autoPlace;
    m_showPreview = !m_autoPlace;
    UpdatePromptBar(kOptionBar, {});
    return true;
  }
  return CBearingLabelCommand::OnChar(character);
}

constexpr CommandRow kBearingLabelCommandRows[] = {
    {"BL", CommandIds::kBL, RUNTIME_CLASS(CBearingLabelCommand), "Bearing Label Entry", "Draw", 3},
};
COMMAND_FAMILY(BearingLabelCommands, CommandSet::kMain, kBearingLabelCommandRows)

constexpr CommandRow kAutoBearingLabelCommandRows[] = {
    {"BU", CommandIds::kBU, RUNTIME_CLASS(CAutoBearingLabelCommand), "Auto Bearing Label", "Tessaline"},
};
// BU is registered in the kSurvey set, BL in kMain; the row ties the typed code to the class that
// runs it.
COMMAND_FAMILY(AutoBearingLabelCommands, CommandSet::kSurvey, kAutoBearingLabelCommandRows)
