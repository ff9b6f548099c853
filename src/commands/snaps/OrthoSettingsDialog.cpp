// The ortho settings dialog.
#include "commands/snaps/OrthoSettingsDialog.h"

#include "controls/SnapDialogSupport.h"
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "geometry/ScalarMath.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace SnapDialogs;

namespace {

// Edits a copy of the ortho settings, taken from the configuration when the dialog is built. Ticks
// and the line type go into the copy as soon as they are clicked, while the angle, threshold and
// colour texts stay in their fields until ReadFields parses them. OK and Save Default both call
// ReadFields first and then hand the copy on through WriteTo; Cancel just drops it. The group with
// this id is greyed by UpdateTrapGroup according to the copy, not the boxes.
constexpr int kTrapGroup = 1350;
// The colour value of a colour that was never set.
constexpr COLORREF kNoColor = 0xFFFFFFFFu;

}  // namespace

// From and WriteTo must cover the same fields. One left out here would be overwritten with the
// struct's default on OK, and one left out of WriteTo would lose its edit.
OrthoSettingsValues OrthoSettingsValues::From(const CConfiguration& c) {
  OrthoSettingsValues v;
  v.orthoMode = c.OrthoMode;
  v.orthoAngle = c.OrthoAngle;
  v.orthoStop = c.OrthoStop;
  v.orthoStopAngle = c.OrthoStopAngle;
  v.trapOrtho = c.TrapOrtho;
  v.trapThreshold = c.TrapThreshold;
  v.trapLineColor = c.TrapLineColor;
  v.trapLineType = c.TrapLineType;
  v.trapClick = c.TrapClick;
  v.showTrapLine = c.ShowTrapLine;
  v.openDialog = c.OrthoSettingsDlg;
  return v;
}

void OrthoSettingsValues::WriteTo(CConfiguration& c) const {
  c.OrthoMode = orthoMode;
  SetOrthoAngle(c, orthoAngle);
  c.OrthoStop = orthoStop;
  c.OrthoStopAngle = orthoStopAngle;
  c.TrapOrtho = trapOrtho;
  c.TrapThreshold = trapThreshold;
  c.TrapLineColor = trapLineColor;
  c.TrapLineType = trapLineType;
  c.TrapClick = trapClick;
  c.ShowTrapLine = showTrapLine;
  c.OrthoSettingsDlg = openDialog;
}

COrthoSettingsDlg::COrthoSettingsDlg(QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_values(OrthoSettingsValues::From(*GetConfiguration())) {
  setWindowTitle(QStringLiteral("Ortho Settings"));
  auto* layout = new QVBoxLayout(this);
  auto addGroup = [this, layout](const QString& title, int id) {
    auto* group = new QGroupBox(title, this);
    // An id is given just to a group that has to be found again through Item; 0 means none.
    if (id != 0)
      SetItemId(group, id);
    layout->addWidget(group);
    return new QGridLayout(group);
  };
  QGridLayout* mode = addGroup(QStringLiteral("Ortho Mode"), 0);
  QCheckBox* modeBox = AddCheck(*this, *mode, 0, kOrthoMode, QStringLiteral("Ortho Mode"));
  AddEdit(*this, *mode, 1, kOrthoAngle, QStringLiteral("Angle:"));
  QGridLayout* stops = addGroup(QStringLiteral("Ortho Stops"), 0);
  QCheckBox* stopBox = AddCheck(*this, *stops, 0, kOrthoStop, QStringLiteral("Ortho Stops"));
  AddEdit(*this, *stops, 1, kOrthoStopAngle, QStringLiteral("Angle:"));
  QGridLayout* trap = addGroup(QStringLiteral("Ortho Trap"), kTrapGroup);
  QCheckBox* trapBox = AddCheck(*this, *trap, 0, kTrapOrtho, QStringLiteral("Otho Trap"));
  trap->addWidget(new QLabel(QStringLiteral("* trap on 0\u00B0, 90\u00B0, & Stop Angles"), this), 1, 0, 1, 2);
  QCheckBox* lineBox = AddCheck(*this, *trap, 2, kShowTrapLine, QStringLiteral("Show Trap Line"));
  QCheckBox* clickBox = AddCheck(*this, *trap, 3, kTrapClick, QStringLiteral("Click"));
  trap->addWidget(new QLabel(QStringLiteral("Trap Sensitivity: (100u=1\")"), this), 4, 0, 1, 2);
  AddEdit(*this, *trap, 5, kThreshold, QStringLiteral("Screen unit threshold:"));
  trap->addWidget(new QLabel(QStringLiteral("Trap Line:"), this), 6, 0, 1, 2);
  QRadioButton* types[3] = {AddRadio(*this, *trap, 7, kSolid, QStringLiteral("Solid")),
                            AddRadio(*this, *trap, 8, kDot, QStringLiteral("Dot")),
                            AddRadio(*this, *trap, 9, kDash, QStringLiteral("Dash"))};
  AddEdit(*this, *trap, 10, kColor, QStringLiteral("Color:"));
  auto* picker = new QPushButton(QStringLiteral("Color : "), this);
  SetItemId(picker, kColorPicker);
  trap->addWidget(picker, 11, 1);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  QCheckBox* openBox = AddCheck(*this, *grid, 0, kOpenDialog, QStringLiteral("Make OS launch this dialog"));

  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* saveDefault = box->addButton(QStringLiteral("Save Default"), QDialogButtonBox::ActionRole);
  SetItemId(saveDefault, kSaveDefault);
  SetItemId(box->button(QDialogButtonBox::Ok), 1);
  SetItemId(box->button(QDialogButtonBox::Cancel), 2);
  layout->addWidget(box);

  // The values as they stand, then every box writes its copy at once.
  modeBox->setChecked(m_values.orthoMode != 0);
  stopBox->setChecked(m_values.orthoStop != 0);
  trapBox->setChecked(m_values.trapOrtho != 0);
  lineBox->setChecked(m_values.showTrapLine != 0);
  clickBox->setChecked(m_values.trapClick != 0);
  openBox->setChecked(m_values.openDialog != 0);
  // The stored type is an index into the three buttons, so it is clamped before use: 7 ticks Dash
  // and -1 ticks Solid.
  types[std::clamp(m_values.trapLineType, 0, 2)]->setChecked(true);
  SetItemText(kOrthoAngle, NumberText(RadToDeg(m_values.orthoAngle)));
  SetItemText(kOrthoStopAngle, NumberText(RadToDeg(m_values.orthoStopAngle)));
  SetItemText(kThreshold, QString::number(m_values.trapThreshold));
  // A colour that was never set leaves the field empty, which ReadFields accepts.
  if (m_values.trapLineColor != kNoColor)
    SetItemText(kColor, QString::number(RGBToColorIndex(m_values.trapLineColor)));
  UpdateTrapGroup();

  // Connected after the boxes got their first state, so filling the dialog does not run the
  // handlers. The handler keeps a reference to the bound value, which must therefore be a member
  // of m_values and not a local.
  auto bind = [this](QAbstractButton* button, int& value, bool trapGroup) {
    connect(button, &QAbstractButton::toggled, this, [this, &value, trapGroup](bool on) {
      // The copy is updated first because UpdateTrapGroup decides from m_values; the other way
      // round the group would follow the previous tick.
      value = on ? 1 : 0;
      if (trapGroup)
        UpdateTrapGroup();
    });
  };
  bind(modeBox, m_values.orthoMode, true);
  bind(stopBox, m_values.orthoStop, true);
  bind(trapBox, m_values.trapOrtho, true);
  bind(lineBox, m_values.showTrapLine, false);
  bind(clickBox, m_values.trapClick, false);
  bind(openBox, m_values.openDialog, false);
  for (int i = 0; i < 3; ++i)
    connect(types[i], &QAbstractButton::toggled, this, [this, i](bool on) {
      // The button that loses its tick emits toggled as well, so just the one switched on may
      // store its index: 0 solid, 1 dot, 2 dash.
      if (on)
        m_values.trapLineType = i;
    });
  connect(picker, &QPushButton::clicked, this, [this] {
    const QColor picked = QColorDialog::getColor(Qt::white, this, QStringLiteral("Color : "));
    // Cancelling the colour dialog gives an invalid colour and leaves the field alone. A picked
    // one is written as a palette index, and the copy takes it up later in ReadFields.
    if (picked.isValid())
      SetItemText(kColor, QString::number(RGBToColorIndex(RGB(picked.red(), picked.green(), picked.blue()))));
  });
  connect(box, &QDialogButtonBox::accepted, this, &COrthoSettingsDlg::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(saveDefault, &QPushButton::clicked, this, &COrthoSettingsDlg::OnSaveDefault);
}

bool COrthoSettingsDlg::IsTrapGroupEnabled() const {
  return m_values.orthoMode != 0 || m_values.orthoStop != 0;
}

// Greying the group merely blocks input. ReadFields still parses its threshold and colour, so a
// bad text there refuses OK even while the group is disabled.
void COrthoSettingsDlg::UpdateTrapGroup() {
  if (QWidget* group = Item(kTrapGroup))
    group->setEnabled(IsTrapGroupEnabled());
}

// Everything is parsed into locals and copied after the last test, so a refusal halfway cannot
// leave a mix of old and new values. The threshold must be whole: 12 passes, 12.5 differs from its
// floor of 12 and is refused. The size limits of 1e6 here and 1e9 for the colour keep the later
// casts within the range of int.
bool COrthoSettingsDlg::ReadFields() {
  double angle = 0.0, stopAngle = 0.0, threshold = 0.0, color = -1.0;
  if (!ReadNumber(GetItemText(kOrthoAngle), angle) || !ReadNumber(GetItemText(kOrthoStopAngle), stopAngle) ||
      !ReadNumber(GetItemText(kThreshold), threshold) || threshold != std::floor(threshold) ||
      std::fabs(threshold) > 1e6)
    return false;
  const QString colorText = GetItemText(kColor).trimmed();
  // An empty colour field is -1, which the palette gives as its entry 0.
  if (!colorText.isEmpty() &&
      (!ReadNumber(colorText, color) || color != std::floor(color) || std::fabs(color) > 1e9))
    return false;
  // The fields show degrees and the copy holds radians, so 45 is stored as about 0.7854. The
  // constructor converts the other way.
  m_values.orthoAngle = DegToRad(angle);
  m_values.orthoStopAngle = DegToRad(stopAngle);
  m_values.trapThreshold = static_cast<int>(threshold);
  m_values.trapLineColor = ColorIndexToRGB(static_cast<int>(color));
  return true;
}

// This is where the edits reach the running configuration. WriteTo comes before the base accept,
// so the settings are already in place when exec returns to the caller.
void COrthoSettingsDlg::accept() {
  if (!ReadFields())
    return;  // a refused field keeps the dialog open
  m_values.WriteTo(*GetConfiguration());
  CDialogEx::accept();
}

// The same field checks as for OK, but the target is whatever configuration the helper passes to
// the callback, and this handler does not close the dialog.
void COrthoSettingsDlg::OnSaveDefault() {
  if (!ReadFields())
    return;
  SaveDialogSettingsAsDefault([this](CConfiguration& c) { m_values.WriteTo(c); });
}

// The dialog is built anew for each run, so it starts from the current configuration and not from
// values left by a cancelled run. The call returns when the dialog is closed.
void RunOrthoSettingsDialog() {
  COrthoSettingsDlg dialog(DialogParent());
  dialog.exec();
}
