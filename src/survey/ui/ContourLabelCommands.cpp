// The contour label commands.
#include "survey/ui/ContourLabelCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/ObjectPick.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CDrawObject.h"
#include "entities/ContourCapable.h"
#include "entities/ContourCurves.h"
#include "geometry/CFTransform.h"
#include "objectgeometry/ObjectIntersections.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

// Adds, deletes and slides labels on contours, each label being a distance along its curve. The
// "NB" command only decides what a pick or letter means: it ends itself, leaves the pick in a
// shared slot and posts the command that does the work, whose Start takes the pick out again as
// its first point. The working commands never edit a contour in place; they change a clone and
// swap it in through a transaction, so each edit is one undo step. Sliding and the crossing line
// need two picks and draw a rubber band in between.
IMPLEMENT_SERIAL(CContourLabelCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CContourLabelAddCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CContourLabelDeleteCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CContourLabelSlideCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CContourLabelFromIntersectionsCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The text size edit of the label settings.
constexpr int kTextSizeEdit = 1226;
// A sliding label at or below this distance has not been placed yet.
constexpr double kNoSlidingLabel = 0.00001;
// Crossing parameters this close are the same crossing.
constexpr double kSameCrossing = 1e-9;

// The pick "NB" hands to the command it starts.
std::optional<CFPoint>& HandedContourPick() {
  // One slot for the whole program, because the command that leaves the pick has ended before the
  // next one starts.
  static std::optional<CFPoint> pick;
  return pick;
}

void TakeHandedContourPick(CCommand& command) {
  // The exchange empties the slot while reading it, so a pick serves one command only and cannot
  // turn up again in a later one.
  if (std::optional<CFPoint> pick = std::exchange(HandedContourPick(), std::nullopt))
    command.PostPointInput(pick->x, pick->y, false);
}

bool IsContourCurve(const CDrawObject& object) {
  const IContourObject* contour = object.AsContour();
  return contour != nullptr && contour->IsContour();
}

// The live contour under the pick; null when there is none. Only contours
// compete: a surface face under a contour is nearer (inside it) but no answer.
CDrawObject* PickContour(const CCommand& command, const CFPoint& point) {
  // The type list narrows the search to complex curves, and the predicate then drops those that
  // are not contours.
  return PickObjectAt(command, point, {EntityType::kComplexCurve}, IsContourCurve);
}

}  // namespace

CContourLabelDlg::CContourLabelDlg(QWidget* parent) : CContourSettingsDlg(0.0, 0.0, CFRect(), parent) {
  setWindowTitle(QStringLiteral("Contour Label Font"));
  auto* pick = qobject_cast<QAbstractButton*>(Item(kTextHeightPick));
  if (pick == nullptr) {
    // Beside the text size edit.
    auto* button = new QToolButton(this);
    button->setText(QStringLiteral("..."));
    SetItemId(button, kTextHeightPick);
    QWidget* size = Item(kTextSizeEdit);
    QGridLayout* grid = nullptr;
    // The size edit is looked for only in a grid that is the first item of the dialog's layout;
    // any other arrangement leaves the index at -1 and takes the fallback below.
    if (layout() != nullptr && layout()->count() > 0)
      grid = qobject_cast<QGridLayout*>(layout()->itemAt(0)->layout());
    const int index = grid && size ? grid->indexOf(size) : -1;
    if (index >= 0) {
      int row = 0, column = 0, rows = 0, columns = 0;
      grid->getItemPosition(index, &row, &column, &rows, &columns);
      // columnCount() is one past the last column, so in a grid with columns 0 to 3 the button
      // opens column 4, in the row of the size edit.
      grid->addWidget(button, row, grid->columnCount());
    } else if (layout() != nullptr) {
      layout()->addWidget(button);
    }
    pick = button;
  }
  pick->setToolTip(QStringLiteral("Show Text Height"));
  // Here the pick happens in the drawing, not in a preview.
  QObject::disconnect(pick, &QAbstractButton::clicked, nullptr, nullptr);
  // With the earlier click connections removed above, a click does nothing but close the dialog
  // through PickTextSize.
  connect(pick, &QAbstractButton::clicked, this, [this] { PickTextSize(); });
}

void CContourLabelDlg::PickTextSize() {
  // Set before accept(), since the caller reads the flag once the dialog has closed.
  m_pickTextSize = true;
  accept();
}

void CContourLabelDlg::UpdateControls() {
  // The base class goes first, so that the hiding below is applied over whatever it has set.
  CContourSettingsDlg::UpdateControls();
  // The contour half and the repeat distance rows are not this dialog's.
  for (const int id : {1378, 1379, 1313, 1283, 1223, 1520, 1521, 1201, 1457, 1344, 1524, 1458, 1284, 1291, 1224,
                       1532, 1522, 1523, 1533, 1202, 1459, 1303, 1272, 1234, 469, 1243, 1290, 1620})
    HideItem(id);
  for (const int id : {1331, 1305, 1306, 1525, 1461, 1226, 468, 1229, 1619, 1236, 1489})
    DisableItem(id, 0);
}

void CContourLabelDlg::UpdateStatus() {
  if (auto* status = qobject_cast<QLabel*>(Item(1330)))
    status->clear();
}

QString CContourLabelCommand::GetPrompt() const {
  return QStringLiteral("_Label.Choices...[A]dd   [I]ntersecting Line   [D]elete   [S]lide   [F]ont.settings > ") +
         GetInputText();
}

bool CContourLabelCommand::OnChar(unsigned character) {
  const QChar letter = QChar(char16_t(character)).toUpper();
  if (letter == QLatin1Char('A'))
    Hand(CommandIds::kDotNBA, nullptr);
  else if (letter == QLatin1Char('D'))
    Hand(CommandIds::kDotNBD, nullptr);
  else if (letter == QLatin1Char('I'))
    Hand(CommandIds::kDotNBI, nullptr);
  else if (letter == QLatin1Char('S'))
    Hand(CommandIds::kDotNBS, nullptr);
  else if (letter == QLatin1Char('F')) {
    CContourLabelDlg dialog;
    dialog.SetLayerTable(GetLayerTable());
    (void)dialog.Ask();
    // The flag alone decides here, not the dialog's result; the size pick is a command of its own
    // and is posted after the dialog has closed.
    if (dialog.TextSizePickAsked())
      PostCommand(CommandIds::kSlashLABSIZE);
  }
  return true;
}

CCommandResult CContourLabelCommand::OnPointInput(const CFPoint& point) {
  CDrawObject* contour = PickContour(*this, point);
  if (contour == nullptr) {
    // A pick beside every contour becomes the starting point of the crossing line.
    Hand(CommandIds::kDotNBI, &point);
    return {};
  }
  double distance = 0.0;
  // Only the point is handed over, not the contour or the distance found here; the next command
  // searches again from the same point.
  Hand(FindContourLabelAt(*contour, point, distance) ? CommandIds::kDotNBD : CommandIds::kDotNBA, &point);
  return {};
}

void CContourLabelCommand::Hand(quint32 commandId, const CFPoint* point) {
  // This command ends before the next is posted. The slot is written even without a point, which
  // clears any pick still in it.
  EndCommand();
  HandedContourPick() = point ? std::optional<CFPoint>(*point) : std::nullopt;
  PostCommand(commandId);
}

bool CContourLabelAddCommand::Start() {
  TakeHandedContourPick(*this);
  return false;
}

QString CContourLabelAddCommand::GetPrompt() const {
  return QStringLiteral("Pick point for contout label> ") + GetInputText();
}

CCommandResult CContourLabelAddCommand::OnPointInput(const CFPoint& point) {
  CDrawObject* contour = PickContour(*this, point);
  if (contour == nullptr)
    return CCommandResult(CCommandResult::kDone);
  double parameter = 0.0;
  double distance = 0.0;
  // The pick is turned into a curve parameter and that into a length along the contour; if either
  // step fails, the command ends with the drawing unchanged.
  if (!contour->GetParameterAtPoint(parameter, point) || !contour->DistanceAtParameter(parameter, distance))
    return CCommandResult(CCommandResult::kDone);
  std::unique_ptr<CDrawObject> copy = contour->Clone();
  ContourAttributes labels;
  const bool had = GetContourLabel(*copy, labels);
  // Hidden labels count as none for the settings but keep their positions. With hidden labels at
  // 10 and 40, a pick at 25 leaves 10, 40 and 25, all shown with the current settings. A contour
  // with visible labels keeps its own settings.
  if (!had || labels.labelPositions.empty() || labels.showLabels == 0) {
    // The current label settings, the positions it had kept.
    ContourAttributes fresh;
    if (had)
      fresh.labelPositions = labels.labelPositions;
    labels = fresh;
    labels.showLabels = 1;
    labels.labelsPlaced = 1;
  }
  // Positions are appended, not sorted. The second value is -1.0 because this label comes from a
  // pick; the crossing command stores the curve parameter there.
  labels.labelPositions.push_back({distance, -1.0});
  SetContourLabel(*copy, labels, true);
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(contour, std::move(copy));
  change.Commit();
  return CCommandResult(CCommandResult::kDone);
}

bool CContourLabelDeleteCommand::Start() {
  TakeHandedContourPick(*this);
  return false;
}

QString CContourLabelDeleteCommand::GetPrompt() const {
  return QStringLiteral("Pick contour label to delete> ") + GetInputText();
}

CCommandResult CContourLabelDeleteCommand::OnPointInput(const CFPoint& point) {
  CDrawObject* contour = PickContour(*this, point);
  double distance = 0.0;
  // The distance found on the original also identifies the label on the clone below, as the two
  // are still identical.
  if (contour == nullptr || !FindContourLabelAt(*contour, point, distance))
    return CCommandResult(CCommandResult::kDone);
  std::unique_ptr<CDrawObject> copy = contour->Clone();
  // Checked before the transaction opens, so a failed removal leaves no empty undo step.
  if (!RemoveContourLabelAt(*copy, distance))
    return CCommandResult(CCommandResult::kDone);
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(contour, std::move(copy));
  change.Commit();
  return CCommandResult(CCommandResult::kDone);
}

CContourLabelSlideCommand::CContourLabelSlideCommand() = default;
// Defined where CDrawObject is a complete type, which the unique_ptr member needs to delete its
// object.
CContourLabelSlideCommand::~CContourLabelSlideCommand() = default;

bool CContourLabelSlideCommand::Start() {
  TakeHandedContourPick(*this);
  return false;
}

QString CContourLabelSlideCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Pick label to slide along contour> ")
                      : QStringLiteral("Enter new label position> ")) +
         GetInputText();
}

void CContourLabelSlideCommand::EraseRubberBand() {
  // XOR drawing removes a picture by drawing it a second time, so the copy must still be exactly
  // as it was last drawn. Clearing the flag afterwards keeps a repeated call from drawing it
  // again.
  if (m_dragDrawn && m_copy)
    XorDrawObjects(CDrawObjectPtrArray(m_copy.get()), GetIdentityMatrix());
  m_dragDrawn = false;
}

void CContourLabelSlideCommand::SlideTo(const CFPoint& point) {
  double parameter = 0.0;
  double distance = 0.0;
  // A point that cannot be projected onto the contour leaves the label where it was.
  if (!m_copy || !m_copy->GetParameterAtPoint(parameter, point) || !m_copy->DistanceAtParameter(parameter, distance))
    return;
  // The label's previous place is taken out first, so the copy carries one sliding label. For a
  // label picked at 30, which the first pick removes, a move to 32 only adds; the next move to 35
  // removes 32 and adds 35.
  if (m_distance > kNoSlidingLabel)
    RemoveContourLabelAt(*m_copy, m_distance);
  if (AddContourLabel(*m_copy, distance))
    m_distance = distance;
}

void CContourLabelSlideCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1 || !m_copy)
    return;
  // Erase, move, draw: moving the label first would make the erasing picture differ from the one
  // on screen and leave traces.
  EraseRubberBand();
  SlideTo(point);
  XorDrawObjects(CDrawObjectPtrArray(m_copy.get()), GetIdentityMatrix());
  m_dragDrawn = true;
}

CCommandResult CContourLabelSlideCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    CDrawObject* contour = PickContour(*this, point);
    double distance = 0.0;
    if (contour == nullptr || !FindContourLabelAt(*contour, point, distance)) {
      tv::MessageBox(QStringLiteral("Contour label not found."), MB_OK);
      return CCommandResult(CCommandResult::kDone);
    }
    // The slide works on this clone; the contour in the document keeps its label until the second
    // pick commits.
    m_copy = contour->Clone();
    if (!RemoveContourLabelAt(*m_copy, distance)) {
      m_copy.reset();
      return CCommandResult(CCommandResult::kDone);
    }
    m_contour = contour;
    // Zero marks the label as lifted but not yet placed, so the first SlideTo has nothing to
    // remove.
    m_distance = 0.0;
    // The contour leaves the screen while its copy follows the cursor.
    if (CommandView* view = GetCommandView())
      view->EraseObjects(CDrawObjectPtrArray(contour));
    // Step 1 turns on cursor tracking and changes the prompt.
    SetStep(1);
    return {};
  }
  // Has to come before the copy is changed and moved away, because erasing draws that copy once
  // more.
  EraseRubberBand();
  SlideTo(point);
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(m_contour, std::move(m_copy));
  change.Commit();
  // Nothing is left to restore now; OnCancel redraws the contour only while this pointer is set.
  m_contour = nullptr;
  return CCommandResult(CCommandResult::kDone);
}

void CContourLabelSlideCommand::OnCancel() {
  EraseRubberBand();
  // The first pick took the contour off the screen without changing it, so drawing it again is all
  // the undoing needed.
  if (m_contour != nullptr) {
    if (CommandView* view = GetCommandView())
      view->RedrawObjects(CDrawObjectPtrArray(m_contour));
  }
  m_contour = nullptr;
  m_copy.reset();
  CCommand::OnCancel();
}

QString CContourLabelFromIntersectionsCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Enter starting point of line> ") : QStringLiteral("Enter ending point of line> ")) +
         GetInputText();
}

bool CContourLabelFromIntersectionsCommand::Start() {
  TakeHandedContourPick(*this);
  return false;
}

void CContourLabelFromIntersectionsCommand::EraseRubberBand() {
  // m_cursor still holds the end of the line last drawn, so the same line is drawn again and
  // vanishes. It may only be updated after this call.
  if (m_rubberDrawn)
    DrawRubberLine(m_first, m_cursor);
  m_rubberDrawn = false;
}

void CContourLabelFromIntersectionsCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  EraseRubberBand();
  m_cursor = point;
  DrawRubberLine(m_first, m_cursor);
  m_rubberDrawn = true;
}

CCommandResult CContourLabelFromIntersectionsCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    m_first = point;
    // The band starts with no length; nothing is drawn until the mouse moves.
    m_cursor = point;
    SetStep(1);
    return {};
  }
  EraseRubberBand();
  LabelCrossedContours(m_first, point);
  return CCommandResult(CCommandResult::kDone);
}

int CContourLabelFromIntersectionsCommand::LabelCrossedContours(const CFPoint& a, const CFPoint& b) {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return 0;
  // A temporary line used only for the intersection test; it is never added to the drawing.
  CLine line(a, b, 0, 0, 0, 0);
  const CLayerTable* layers = GetLayerTable();
  std::vector<std::pair<CDrawObject*, std::unique_ptr<CDrawObject>>> labelled;
  for (const auto& object : document->GetObjectArray()) {
    CDrawObject* contour = object.get();
    if (contour->IsErased() || contour->GetTypeCode() != EntityType::kComplexCurve || !contour->AsContour() ||
        !contour->AsContour()->IsContour())
      continue;
    const int layer = contour->GetLayer();
    // Contours on layers this command may not edit are passed over silently; without a layer table
    // none is held back.
    if (layers && (layers->IsLockedFor(layer, CommandIds::kDotNBI) || layers->IsProtectedFor(layer, CommandIds::kDotNBI) ||
                   !layers->IsObjectEditable(layer, CommandIds::kDotNBI, false, false)))
      continue;
    std::vector<double> onContour;
    std::vector<double> onLine;
    if (IntersectObjects(*contour, line, onContour, onLine) == 0 || onContour.empty())
      continue;
    std::unique_ptr<CDrawObject> copy = contour->Clone();
    ContourAttributes labels;
    const bool had = GetContourLabel(*copy, labels);
    // Decided before the crossings are added, since afterwards the position list would no longer
    // be empty and a contour without labels would look labelled.
    const bool refresh = !had || labels.labelPositions.empty() || labels.showLabels == 0;
    // A crossing found twice (at a span's end, or by both of the crossing
    // searches) is one label.
    std::sort(onContour.begin(), onContour.end());
    // unique compares neighbours only, hence the sort. Crossings at 2.0, 0.5 and 2.0 become 0.5
    // and 2.0, giving two labels.
    onContour.erase(std::unique(onContour.begin(), onContour.end(),
                                [](double p, double q) { return std::fabs(p - q) < kSameCrossing; }),
                    onContour.end());
    for (const double parameter : onContour) {
      double distance = 0.0;
      // A crossing without a distance is skipped on its own; the others still get their labels.
      if (copy->DistanceAtParameter(parameter, distance))
        labels.labelPositions.push_back({distance, parameter});
    }
    if (refresh) {
      ContourAttributes fresh;
      // Takes over both the kept positions and the new crossings, so only the settings are
      // renewed.
      fresh.labelPositions = labels.labelPositions;
      labels = fresh;
      labels.showLabels = 1;
      labels.labelsPlaced = 1;
    }
    SetContourLabel(*copy, labels, true);
    // Clones are gathered first and swapped in after the loop, so no object is replaced while the
    // object array is being walked.
    labelled.emplace_back(contour, std::move(copy));
  }
  // A line that crosses no editable contour leaves no undo step.
  if (labelled.empty())
    return 0;
  DrawingTransaction change = BeginChange(kUndoChange);
  for (auto& [original, copy] : labelled)
    change.Modify(original, std::move(copy));
  change.Commit();
  // Counts contours, not labels: three contours crossed twice each give 3, though six labels were
  // added.
  return int(labelled.size());
}

// The four dotted commands are those "NB" posts; having rows of their own, they can also start
// without it and then find no pick waiting.
constexpr CommandRow kContourLabelCommandsRows[] = {
    {"NB", CommandIds::kNB, RUNTIME_CLASS(CContourLabelCommand)},
    {".NBD", CommandIds::kDotNBD, RUNTIME_CLASS(CContourLabelDeleteCommand)},
    {".NBA", CommandIds::kDotNBA, RUNTIME_CLASS(CContourLabelAddCommand)},
    {".NBI", CommandIds::kDotNBI, RUNTIME_CLASS(CContourLabelFromIntersectionsCommand)},
    {".NBS", CommandIds::kDotNBS, RUNTIME_CLASS(CContourLabelSlideCommand)},
};
COMMAND_FAMILY(ContourLabelCommands, CommandSet::kSurvey, kContourLabelCommandsRows)
