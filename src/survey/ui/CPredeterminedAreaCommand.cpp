/*
 * Cuts a parcel of a given area out of the drawing's line work in three steps: a typed area, a
 * point inside the new boundary, and a pick of the object that guides the cut. BaseObjectAt turns
 * the last pick into a separate object, and CutArea passes it with the area and inside point to
 * CutPredeterminedArea. A successful cut adds one line to the drawing, shows a temporary hatch and
 * sends the area to the clipboard, the prompt and the COGO report. The area is held in square
 * inches throughout.
 */
#include "survey/ui/CPredeterminedAreaCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandView.h"
#include "commands/ObjectPick.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "entities/CHatch.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "survey/ConnectedChains.h"
#include "survey/CogoReport.h"
#include "survey/CogoTexts.h"
#include "survey/PredeterminedArea.h"
#include "survey/ui/CogoReportRecords.h"
#include "util/ClipboardText.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/NumberText.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CPredeterminedAreaCommand, CCommand, 1, ClassCategory::plain);

namespace {

// 144 square inches to the square foot and 43560 square feet to the acre make 6,272,640.
constexpr double kSquareInchesPerAcre = 144.0 * 43560.0;
constexpr int kHatchColorIndex = 12;
const QString kHatchPattern = QStringLiteral("ANSI31");

}  // namespace

CPredeterminedAreaCommand::CPredeterminedAreaCommand() = default;
CPredeterminedAreaCommand::~CPredeterminedAreaCommand() = default;

bool CPredeterminedAreaCommand::Start() {
  m_acres = false;
  m_area = 0.0;
  return false;
}

QString CPredeterminedAreaCommand::GetTitle() const { return QStringLiteral("Predetermined Area"); }

QString CPredeterminedAreaCommand::GetPrompt() const {
  switch (GetStep()) {
    case 0:
      return QStringLiteral("Enter Area value > ") + GetInputText();
    case 1:
      return QStringLiteral("Pick point inside new boundary > ") + GetInputText();
    default:
      return QStringLiteral("Pick parallel, radial, or hinge point object > ") + GetInputText();
  }
}

QString CPredeterminedAreaCommand::GetOptionLine() const {
  if (GetStep() == 0)
    return QStringLiteral("* Acre entry ex: [1.75a]");
  // A negative setting counts as 0 decimals, and acres get at least four: with 2 set, 10,977,120
  // square inches show as 1.7500 acres.
  const int decimals = std::max(GetSettingValues()->DecimalValue, 0);
  return QStringLiteral("** Area [%1] sq., [%2] acres")
      .arg(FormatFixed(AreaInchesToUnits(m_area), decimals),
           FormatFixed(m_area / kSquareInchesPerAcre, std::max(decimals, 4)));
}

bool CPredeterminedAreaCommand::OnTextInput(const QString& text) {
  if (GetStep() != 0)
    return CCommand::OnTextInput(text);
  const QString typed = text.trimmed();
  if (typed.isEmpty())
    return true;
  double inches = 0.0;
  // Input that gives no distance leaves the command at step 0, so the user can type again.
  if (GetDistanceInput(typed, inches) != 1)
    return true;
  bool acres = false;
  const double area = TypedAreaToSquareInches(typed, inches, acres);
  // Written as a negated comparison so that NaN is refused along with zero and negative values;
  // isfinite stops infinity.
  if (!(area > 0.0) || !std::isfinite(area)) {
    RefuseNotPositive(typed);
    return true;
  }
  m_area = area;
  m_acres = acres;
  // The typed area is cleared before the step changes, or it would still stand in the prompt for
  // the inside point.
  SetInputText(QString(), true);
  NextStep();
  UpdatePromptBar(kPromptBar, {});
  UpdatePromptBar(kOptionBar, {});
  return true;
}

CCommandResult CPredeterminedAreaCommand::OnPointInput(const CFPoint& point) {
  switch (GetStep()) {
    case 0:
      tv::MessageBox(QStringLiteral("You must first enter an Area."), MB_OK);
      return {};
    case 1:
      m_inside = point;
      NextStep();
      return {};
    default:
      m_pick = point;
      CutArea(point);
      // The command ends after this pick even when CutArea found no object or could not make the
      // cut.
      EndCommand();
      return {};
  }
}

// The result belongs to the caller and is a clone, a detached piece or a new point, so the cut
// never works on the drawing's own object. Null means nothing usable was picked.
std::unique_ptr<CDrawObject> CPredeterminedAreaCommand::BaseObjectAt(const CFPoint& pick) const {
  CDrawObject* found =
      PickObjectAt(*this, pick, {EntityType::kLine, EntityType::kArc, EntityType::kComplexCurve});
  if (found == nullptr)
    return nullptr;
  std::unique_ptr<CDrawObject> base;
  if (found->GetTypeCode() == EntityType::kComplexCurve) {
    // A polyline stands for its piece nearest the pick.
    CDrawObjectArray pieces;
    AppendChainPieces(pieces, *found);
    double nearest = -1.0;
    qsizetype best = -1;
    for (qsizetype i = 0; i < pieces.GetSize(); ++i) {
      const int type = pieces.GetAt(i)->GetTypeCode();
      if (type != EntityType::kLine && type != EntityType::kArc)
        continue;
      CFPoint foot;
      const double distance = pieces.GetAt(i)->DistanceToPoint(pick, foot);
      // The first line or arc is taken whatever its distance; after that only a strictly nearer
      // piece replaces it, so the earlier one wins a tie.
      if (best < 0 || distance < nearest) {
        nearest = distance;
        best = i;
      }
    }
    if (best < 0)
      return nullptr;
    base = pieces.Detach(best);
  } else {
    base = found->Clone();
  }
  // A pick on a visible vertex replaces the line or arc by a point, the hinge of the prompt. This
  // comes after the null check above, so an object must have been found at the pick first.
  DrawingDocument* document = GetDocument();
  if (document && IsAtVisibleVertex(document->GetCurrentObjectArray(), document->GetLayerTable(), pick))
    base = std::make_unique<CPointObject>(pick, GetLayer(), GetColor(), GetLinetype());
  return base;
}

void CPredeterminedAreaCommand::CutArea(const CFPoint& pick) {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return;
  const std::unique_ptr<CDrawObject> base = BaseObjectAt(pick);
  if (!base) {
    tv::MessageBox(QStringLiteral("Object not found."), MB_OK);
    return;
  }
  CDrawObjectPtrArray candidates;
  document->CollectFillCandidates(candidates);
  AreaCut cut;
  // Any outcome but kCut shows the message left in the cut and returns before the hatch, the line
  // and the report, so the drawing stays unchanged.
  if (CutPredeterminedArea(candidates, m_inside, *base, m_area, cut) != AreaCutOutcome::kCut) {
      tv::MessageBox(cut.message, MB_OK);
    return;
  }
  // The hatch goes to the view and not into the change below, so Undo has only the new line to
  // take back.
  ShowAreaHatch(cut.pieces);

  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::make_unique<CLine>(cut.start, cut.end, GetLayer(), GetColor(), GetWidth(), GetLinetype()));
  change.Commit();
  CloseEditScope();

  // m_acres carries over how the area was typed, and the same text serves clipboard, prompt and
  // report, so the three agree.
  const QString area = FormatCogoArea(m_area, m_acres);
  CopyTextToClipboard(area, true);
  ShowPromptMessage(
      QStringLiteral("** Area %1 - Area copied to clipboard - KP to place - GW to see data report").arg(area));
  AddCogoReportLine(*document, kCogoArea, area);
}

void CPredeterminedAreaCommand::ShowAreaHatch(const CDrawObjectArray& pieces) {
  CommandView* view = GetCommandView();
  DrawingDocument* document = GetDocument();
  if (view == nullptr || document == nullptr || pieces.IsEmpty())
    return;
  const Settings& settings = *GetSettingValues();
  auto hatch = std::make_unique<CHatch>(settings.SeedFillGapTol);
  hatch->SetAngle(settings.HatchAngle);
  hatch->SetColorIndex(kHatchColorIndex);
  hatch->SetLayer(document->GetFirstDisplayedLayer());
  for (const auto& piece : pieces)
    hatch->AddBoundaryObject(*piece);
  // Loops are assembled only after every boundary piece has been added.
  hatch->AssembleLoops();
  hatch->SetName(kHatchPattern);
  const CFRect extents = hatch->Extents();
  // The pattern scale follows the parcel's size: extents of 400 by 200 give 0.25 * 400 = 100 in
  // both directions.
  const double scale = 0.25 * std::max(std::fabs(extents.Width()), std::fabs(extents.Height()));
  hatch->SetScaleX(scale);
  hatch->SetScaleY(scale);
  // A hatch that cannot be generated is dropped; CutArea still adds the line and reports the area.
  if (!hatch->Regenerate())
    return;
  // Drawn in exclusive-or too, so the pattern shows over the drawing.
  hatch->SetXDataInt(QStringLiteral("BLINK"), 0, 1);
  view->ShowTemporaryObject(std::move(hatch), kHatchMs);
}

constexpr CommandRow kPredeterminedAreaCommandRows[] = {
    {"RA", CommandIds::kRA, RUNTIME_CLASS(CPredeterminedAreaCommand), "Predetermined Area", "Tessaline"},
};
COMMAND_FAMILY(PredeterminedAreaCommands, CommandSet::kSurvey, kPredeterminedAreaCommandRows)
