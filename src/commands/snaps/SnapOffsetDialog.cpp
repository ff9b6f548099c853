// The snap offset options dialog.
#include "commands/snaps/SnapOffsetDialog.h"

#include "controls/SnapDialogSupport.h"
#include "commands/SnapOffsetNodes.h"
#include "config/CConfiguration.h"
#include "geometry/ScalarMath.h"
#include "util/RegistryValues.h"
#include "util/CommandIds.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace SnapDialogs;

namespace {

// The dialog edits values kept in three places: the configuration, the shared SnapOffsetState and
// one registry value. The constructor copies the numbers into members, builds the controls and
// fills them; UpdateData moves numbers between members and fields, and SaveToConfig writes
// everything back after validation. OK and "Set as Default" both go through SaveToConfig, then
// pass the distance to SetSnapOffsetDistance and close.
const QString kShowHelpPromptKey = QStringLiteral("AutoSnaps\\ShowHelpPrompt");

// The group belongs to the dialog, and the returned grid is installed as the group's layout, so Qt
// deletes both and callers must not.
QGridLayout* AddGroup(CDialogEx& dialog, QVBoxLayout& layout, int id, const QString& title) {
  auto* group = new QGroupBox(title, &dialog);
  CDialogEx::SetItemId(group, id);
  layout.addWidget(group);
  return new QGridLayout(group);
}

}  // namespace

CSnapOffsetDlg::CSnapOffsetDlg(QWidget* parent) : CDialogEx(kTemplateId, parent) {
  const CConfiguration& c = *GetConfiguration();
  const SnapOffsetState& state = GetSnapOffsetState();
  // The distance comes from the configuration, while depth, angle and the two steps come from the
  // shared state. SaveToConfig writes them back along the same split.
  m_distance = c.SnapOffsetDist;
  m_depth = SnapOffsetState::ClampDepth(state.depth);
  m_distanceStep = state.distanceStep;
  m_angleStep = state.angleStep;
  m_angle = state.angle;

  setWindowTitle(QStringLiteral("Snap Offset Options"));
  auto* layout = new QVBoxLayout(this);
  QGridLayout* buttons = AddGroup(*this, *layout, 1347, QStringLiteral("Button Assignment"));
  AddCheck(*this, *buttons, 0, kAltB1, QStringLiteral("Alt+B1 (Left Button) displays Snap Offset nodes..."));
  AddRadio(*this, *buttons, 1, kAltB1CurrentPoint, QStringLiteral("at the Current Point"));
  AddRadio(*this, *buttons, 2, kAltB1ObjectPoint, QStringLiteral("at the Snap Object point"));
  AddCheck(*this, *buttons, 3, kAltB3,
           QStringLiteral("Alt+B3 (Right Button) displays Snap Offset nodes at the nearest point"));
  QGridLayout* distance = AddGroup(*this, *layout, 1348, QStringLiteral("Distance "));
  AddEdit(*this, *distance, 0, kDistance, QStringLiteral("Offset Distance:"));
  AddEdit(*this, *distance, 1, kDistanceStep, QStringLiteral("Inc value"));
  AddCheck(*this, *distance, 2, kAltWheel, QStringLiteral("Alt+Wheel increment snap distance"));
  QGridLayout* angle = AddGroup(*this, *layout, 1349, QStringLiteral("Angle"));
  AddEdit(*this, *angle, 0, kAngle, QStringLiteral("Offset Angle:"));
  AddEdit(*this, *angle, 1, kAngleStep, QStringLiteral("Inc value"));
  AddCheck(*this, *angle, 2, kCtrlWheel, QStringLiteral("Ctrl+Wheel increments angle of snap nodes"));
  AddCheck(*this, *angle, 3, kAutoAlign, QStringLiteral("Auto-align angle to object"));
  AddCheck(*this, *angle, 4, kUseTrapAngle, QStringLiteral("Use Trap Angle"));
  QGridLayout* depth = AddGroup(*this, *layout, 1350, QStringLiteral("Depth"));
  AddEdit(*this, *depth, 0, kDepth, QStringLiteral("Snap Depth:"));
  AddCheck(*this, *depth, 1, kCtrlAltWheel, QStringLiteral("Ctrl+Alt+Wheel increment snap depth"));
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  AddCheck(*this, *grid, 0, kShowHelpPrompt,
           QStringLiteral("Show status prompt when Snap Offset nodes displayed"));

  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // A button with the action role triggers neither accepted nor rejected, so it needs the separate
  // clicked connection below.
  QPushButton* setDefault = box->addButton(QStringLiteral("Set as Default"), QDialogButtonBox::ActionRole);
  SetItemId(setDefault, kSetAsDefault);
  SetItemId(box->button(QDialogButtonBox::Ok), 1);
  SetItemId(box->button(QDialogButtonBox::Cancel), 2);
  connect(box, &QDialogButtonBox::accepted, this, &CSnapOffsetDlg::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(setDefault, &QPushButton::clicked, this, &CSnapOffsetDlg::OnSetAsDefault);
  layout->addWidget(box);

  EnableContextHelp(int(CommandIds::kSF));
  CheckButton(kAltB1, c.SnapOffsetAltB1 != 0);
  // One setting drives both radio buttons: nonzero checks the current point, zero the object
  // point. Saving therefore needs to read just the first of them.
  CheckButton(kAltB1CurrentPoint, c.SnapOffsetAltB1CurrentPoint != 0);
  CheckButton(kAltB1ObjectPoint, c.SnapOffsetAltB1CurrentPoint == 0);
  CheckButton(kAltB3, c.SnapOffsetAltB3 != 0);
  CheckButton(kAltWheel, c.SnapOffsetAltWheel != 0);
  CheckButton(kCtrlWheel, c.SnapOffsetCtrlWheel != 0);
  CheckButton(kAutoAlign, c.SnapOffsetAutoAlignAngleToObject != 0);
  CheckButton(kUseTrapAngle, c.UseSnapOffsetTrapAngle != 0);
  CheckButton(kCtrlAltWheel, c.SnapOffsetCtrlAltWheel != 0);
  // A missing registry value counts as 1, so the prompt is on until it is switched off here.
  CheckButton(kShowHelpPrompt, ReadRegKeyIntDefault(kShowHelpPromptKey, 1) != 0);
  // This fills the edit fields from the members, so it has to come after the controls are made and
  // the members are loaded.
  UpdateData(false);
}

// With false the members go out to the fields; with true the fields are read into the members.
// Angles are shown in degrees and held in radians, so 90 in the field is about 1.5708 in the
// member.
bool CSnapOffsetDlg::UpdateData(bool saveAndValidate) {
  if (!saveAndValidate) {
    SetItemText(kDistance, NumberText(m_distance));
    SetItemText(kDistanceStep, NumberText(m_distanceStep));
    SetItemText(kAngle, NumberText(RadToDeg(m_angle)));
    SetItemText(kAngleStep, NumberText(RadToDeg(m_angleStep)));
    SetItemText(kDepth, QString::number(m_depth));
    return true;
  }
  // The fields are read into locals first, so one that does not read leaves every member as it
  // was.
  double distance = 0.0, distanceStep = 0.0, angle = 0.0, angleStep = 0.0, depth = 0.0;
  // The depth must be a whole number: 2.5 differs from its floor and is refused, as is NaN, which
  // is unequal even to itself. A whole depth out of range is accepted and pulled in below; 5000 is
  // first cut to 1000, which keeps the conversion to int defined, and then limited by ClampDepth.
  if (!ReadNumber(GetItemText(kDistance), distance) ||
      !ReadNumber(GetItemText(kDistanceStep), distanceStep) || !ReadNumber(GetItemText(kAngle), angle) ||
      !ReadNumber(GetItemText(kAngleStep), angleStep) || !ReadNumber(GetItemText(kDepth), depth) ||
      depth != std::floor(depth))
    return false;
  m_distance = distance;
  m_distanceStep = distanceStep;
  m_angle = DegToRad(angle);
  m_angleStep = DegToRad(angleStep);
  // The node grid has room for depths 1 to 10 only.
  m_depth = SnapOffsetState::ClampDepth(static_cast<int>(std::clamp(depth, -1000.0, 1000.0)));
  return true;
}

bool CSnapOffsetDlg::SaveToConfig(Settings& c) {
  // Validation comes before the first write, so a false return means that neither the target, the
  // registry nor the shared state was changed.
  if (!UpdateData(true))
    return false;
  c.SnapOffsetDist = m_distance;
  c.SnapOffsetAltB1 = IsButtonChecked(kAltB1) ? 1 : 0;
  c.SnapOffsetAltB3 = IsButtonChecked(kAltB3) ? 1 : 0;
  c.SnapOffsetAutoAlignAngleToObject = IsButtonChecked(kAutoAlign) ? 1 : 0;
  c.SnapOffsetAltWheel = IsButtonChecked(kAltWheel) ? 1 : 0;
  c.SnapOffsetCtrlWheel = IsButtonChecked(kCtrlWheel) ? 1 : 0;
  c.SnapOffsetCtrlAltWheel = IsButtonChecked(kCtrlAltWheel) ? 1 : 0;
  c.UseSnapOffsetTrapAngle = IsButtonChecked(kUseTrapAngle) ? 1 : 0;
  // The registry value and the shared state below do not depend on which settings object was
  // passed; they are written on each successful call.
  WriteRegKeyInt(kShowHelpPromptKey, IsButtonChecked(kShowHelpPrompt) ? 1 : 0);
  c.SnapOffsetAltB1CurrentPoint = IsButtonChecked(kAltB1CurrentPoint) ? 1 : 0;
  SnapOffsetState& state = GetSnapOffsetState();
  state.depth = m_depth;
  state.angle = m_angle;
  state.distanceStep = m_distanceStep;
  state.angleStep = m_angleStep;
  return true;
}

void CSnapOffsetDlg::OK(Settings* configuration) {
  // A null target is skipped. The result is not passed on, so a caller cannot tell from this
  // method whether the fields were read.
  if (configuration)
    SaveToConfig(*configuration);
}

void CSnapOffsetDlg::accept() {
  CConfiguration& c = *GetConfiguration();
  if (!SaveToConfig(c))
    return;  // a field that does not read keeps the dialog open
  // The distance is handed on only after a successful save, so it is the value just read from the
  // field.
  SetSnapOffsetDistance(c.SnapOffsetDist);
  CDialogEx::accept();
}

void CSnapOffsetDlg::OnSetAsDefault() {
  // The fields are checked up front because the lambda below drops SaveToConfig's result; a bad
  // field keeps the dialog open with nothing saved.
  if (!UpdateData(true))
    return;
  SaveDialogSettingsAsDefault([this](CConfiguration& c) { SaveToConfig(c); });
  SetSnapOffsetDistance(GetConfiguration()->SnapOffsetDist);
  // The base class closes the dialog directly, because this class's own accept would save the
  // settings a second time.
  CDialogEx::accept();
}

void RunSnapOffsetDialog() {
  CSnapOffsetDlg dialog(DialogParent());
  // exec blocks until the dialog closes, so the dialog can live on the stack. Its result is not
  // needed, as the handlers have already stored what was accepted.
  dialog.exec();
}
