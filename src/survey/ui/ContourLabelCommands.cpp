// The contour label commands.
#include "survey/ui/ContourLabelCommands.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandTable.h"
#include "commands/edit/ObjectPick.h"
#include "entities/CDrawObject.h"
#include "entities/ContourCapable.h"
#include "entities/ContourCurves.h"
#include "entities/EntityTypeCodes.h"

#include <QLabel>

#include <optional>
#include <utility>

IMPLEMENT_SERIAL(CContourLabelCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CContourLabelAddCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CContourLabelDeleteCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr quint32 kContourLabelId = 34855;
constexpr quint32 kContourLabelDeleteId = 34857;
constexpr quint32 kContourLabelAddId = 34858;

// The pick "NB" hands to the command it starts.
std::optional<CFPoint>& HandedContourPick() {
  static std::optional<CFPoint> pick;
  return pick;
}

void TakeHandedContourPick(CCommand& command) {
  if (std::optional<CFPoint> pick = std::exchange(HandedContourPick(), std::nullopt))
    command.PostPointInput(pick->x, pick->y, false);
}

// The live contour under the pick; null when there is none.
CDrawObject* PickContour(const CCommand& command, const CFPoint& point) {
  CDrawObject* object = PickObjectAt(command, point, {EntityType::kComplexCurve});
  if (object == nullptr || object->AsContour() == nullptr || !object->AsContour()->IsContour())
    return nullptr;
  return object;
}

}  // namespace

CContourLabelDlg::CContourLabelDlg(QWidget* parent) : CContourSettingsDlg(0.0, 0.0, CFRect(), parent) {
  setWindowTitle(QStringLiteral("Contour Label Font"));
}

void CContourLabelDlg::UpdateControls() {
  CContourSettingsDlg::UpdateControls();
  // The contour half and the repeat distance rows are not this dialog's.
  for (const int id : {1378, 1379, 1313, 1283, 1223, 1520, 1201, 1344, 1524, 1284, 1291, 1224, 1532, 1522, 1533,
                       1202, 1303, 1272, 1234, 1243, 1290})
    HideItem(id);
  for (const int id : {1331, 1305, 1306, 1525, 1226, 1229, 1236, 1489})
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
    Hand(kContourLabelAddId, nullptr);
  else if (letter == QLatin1Char('D'))
    Hand(kContourLabelDeleteId, nullptr);
  else if (letter == QLatin1Char('F')) {
    CContourLabelDlg dialog;
    dialog.SetLayerTable(GetLayerTable());
    (void)dialog.Ask();
  }
  return true;
}

CCommandResult CContourLabelCommand::OnPointInput(const CFPoint& point) {
  CDrawObject* contour = PickContour(*this, point);
  if (contour == nullptr)
    return {};
  double distance = 0.0;
  Hand(FindContourLabelAt(*contour, point, distance) ? kContourLabelDeleteId : kContourLabelAddId, &point);
  return {};
}

void CContourLabelCommand::Hand(quint32 commandId, const CFPoint* point) {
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
  if (!contour->GetParameterAtPoint(parameter, point) || !contour->DistanceAtParameter(parameter, distance))
    return CCommandResult(CCommandResult::kDone);
  std::unique_ptr<CDrawObject> copy = contour->Clone();
  ContourAttributes labels;
  const bool had = GetContourLabel(*copy, labels);
  if (!had || labels.labelPositions.empty() || labels.showLabels == 0) {
    // The current label settings, the positions it had kept.
    ContourAttributes fresh;
    if (had)
      fresh.labelPositions = labels.labelPositions;
    labels = fresh;
    labels.showLabels = 1;
    labels.labelsPlaced = 1;
  }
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
  if (contour == nullptr || !FindContourLabelAt(*contour, point, distance))
    return CCommandResult(CCommandResult::kDone);
  std::unique_ptr<CDrawObject> copy = contour->Clone();
  if (!RemoveContourLabelAt(*copy, distance))
    return CCommandResult(CCommandResult::kDone);
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(contour, std::move(copy));
  change.Commit();
  return CCommandResult(CCommandResult::kDone);
}

void RegisterContourLabelCommands(CCommandAlias& table) {
  table.AddName(QStringLiteral("NB"), kContourLabelId, RUNTIME_CLASS(CContourLabelCommand));
  table.AddName(QStringLiteral(".NBD"), kContourLabelDeleteId, RUNTIME_CLASS(CContourLabelDeleteCommand));
  table.AddName(QStringLiteral(".NBA"), kContourLabelAddId, RUNTIME_CLASS(CContourLabelAddCommand));
}
