// The scroll-wheel increments dialog.
#include "settings/updates/CScrollWheelIncDlg.h"

#include "config/Settings.h"
#include "controls/CEditEx.h"
#include "controls/UnitExchange.h"
#include "geometry/ScalarMath.h"
#include "platform/MessageBoxService.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Shows the eight wheel increments in edit boxes and writes them back on OK. The constructor
// copies the live settings into m_opened and the members, then puts fixed steps into those same
// settings, so any reader of them sees the fixed steps while the dialog is open. UpdateData moves
// values between members and boxes, and a wheel notification triggers it to show them again. OnOK
// stores the members; every other end goes through RestoreSettings, which done and the destructor
// both call and which m_ok turns off.
enum WheelIncItem : int {
  kAngleEdit = 1221,
  kSizeEdit = 1222,
  kSizeMetricEdit = 1223,
  kTextSizeEdit = 1224,
  kTextSizeMetricEdit = 1225,
  kTextAngleEdit = 1226,
  kComponentAngleEdit = 1232,
  kComponentScaleEdit = 1233,
};

// The steps of the dialog's own boxes while it is open.
constexpr double kInchStep = 0.25;
// The step constants are used twice, in the constructor's WriteSettings call and as the last
// argument of the DDX_Wheel calls in UpdateData, so change a step here and not at one of those
// places.
constexpr double kMetricStep = 1.0;
constexpr double kScaleStep = 0.25;

}  // namespace

CScrollWheelIncDlg::CScrollWheelIncDlg(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Set Scroll Wheel Increment Values"));
  auto* layout = new QVBoxLayout(this);
  auto* note =
      new QLabel(QStringLiteral("These values are used by TL, CP, and activated Edit Boxes in TE and DQ when "
                                "the Scroll Wheel is used."),
                 this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* grid = new QGridLayout;
  int row = 0;
  // Captures row by reference, so the box lands in whatever row addRow is filling. The id set here
  // is the one UpdateData uses to reach the box.
  auto addEdit = [&](int id, int column) {
    auto* edit = new CEditEx(this);
    SetItemId(edit, id);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    grid->addWidget(edit, row, column);
  };
  // A metricId of 0 means the value has no metric partner: "Angle:" gets its label in column 0,
  // its box in column 1 and its note in column 2, while a row with a metric box keeps columns 2
  // and 3 for that and would put a note in column 4.
  auto addRow = [&](const char* label, int id, int metricId, const char* usedBy) {
    grid->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
    addEdit(id, 1);
    if (metricId != 0) {
      grid->addWidget(new QLabel(QStringLiteral("MM (when Metric)"), this), row, 2);
      addEdit(metricId, 3);
    }
    if (usedBy != nullptr)
      grid->addWidget(new QLabel(QString::fromLatin1(usedBy), this), row, metricId != 0 ? 4 : 2, 1, -1);
    // Advanced last, because addEdit and the labels above read row while this line of the grid is
    // built.
    ++row;
  };
  addRow("Offsets/Lengths:", kSizeEdit, kSizeMetricEdit, nullptr);
  addRow("Angle:", kAngleEdit, 0, "Wheel in Edit Boxes (TE/DQ dialogs)");
  addRow("Text Size:", kTextSizeEdit, kTextSizeMetricEdit, nullptr);
  addRow("Text Angle", kTextAngleEdit, 0, "Ctrl+Wheel (TL command)");
  addRow("Comp Scale:", kComponentScaleEdit, 0, "Alt+Wheel (CP/MC/MM commands)");
  addRow("Comp Angle", kComponentAngleEdit, 0, "Ctrl+Wheel (CP/MC/MM commands)");
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CScrollWheelIncDlg::OnOK);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // Must run before the WriteSettings call below; read later, m_opened would hold the fixed steps
  // and Cancel would store those for good.
  m_opened = ReadSettings();
  m_size = m_opened.size;
  m_sizeMetric = m_opened.sizeMetric;
  m_angle = m_opened.angle;
  m_textSize = m_opened.textSize;
  m_textSizeMetric = m_opened.textSizeMetric;
  m_textAngle = m_opened.textAngle;
  m_componentScale = m_opened.componentScale;
  m_componentAngle = m_opened.componentAngle;
  const double degree = DegToRad(1.0);
  // The values are matched to the fields of Increments by position alone. A field added or moved
  // there must be moved in ReadSettings and OnOK as well, since all are doubles and the compiler
  // would not notice a swap.
  WriteSettings({kInchStep, kMetricStep, degree, kInchStep, kMetricStep, degree, kScaleStep, degree});

  // After a wheel step in any box every value is shown again.
  for (CEditEx* edit : findChildren<CEditEx*>()) {
    edit->SetNotifyHandler([this](int code, int) {
      if (code == EditNotify::kWheel)
        UpdateData(false);
      return 0;
    });
  }
  UpdateData(false);
}

// Covers a dialog destroyed without passing through done. After OK it does nothing, and after
// Cancel it writes the same old values a second time.
CScrollWheelIncDlg::~CScrollWheelIncDlg() {
  RestoreSettings();
}

// Returns a copy, so the later overwriting of the settings does not touch what was read.
CScrollWheelIncDlg::Increments CScrollWheelIncDlg::ReadSettings() {
  const Settings& c = *GetSettingValues();
  return {c.WheelIncSize,           c.WheelIncSizeMetric, c.WheelIncAngle,          c.WheelIncTextSize,
          c.WheelIncTextSizeMetric, c.WheelIncTextAngle,  c.WheelIncComponentScale, c.WheelIncComponentAngle};
}

// Writes straight into the shared settings object; the constructor passes the fixed steps, OnOK
// the edited values and RestoreSettings the opened ones.
void CScrollWheelIncDlg::WriteSettings(const Increments& values) {
  Settings& c = *GetSettingValues();
  c.WheelIncSize = values.size;
  c.WheelIncSizeMetric = values.sizeMetric;
  c.WheelIncAngle = values.angle;
  c.WheelIncTextSize = values.textSize;
  c.WheelIncTextSizeMetric = values.textSizeMetric;
  c.WheelIncTextAngle = values.textAngle;
  c.WheelIncComponentScale = values.componentScale;
  c.WheelIncComponentAngle = values.componentAngle;
}

void CScrollWheelIncDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  UpdateData(false);
}

bool CScrollWheelIncDlg::UpdateData(bool saveAndValidate) {
  // The flag sets the direction for the whole list below: true takes the boxes into the members,
  // false shows the members in the boxes. Each box has two calls, one that ties it to its wheel
  // step and one that exchanges its value.
  CDataExchange dx{*this, saveAndValidate};
  DDX_WheelDistance(dx, kSizeEdit, m_sizeEdit, m_size, kInchStep);
  DDX_Distance(dx, kSizeEdit, m_size, false);
  DDX_WheelDouble(dx, kSizeMetricEdit, m_sizeMetricEdit, m_sizeMetric, kMetricStep);
  DDX_NonZeroNumber(dx, kSizeMetricEdit, m_sizeMetric);
  DDX_WheelAngle(dx, kAngleEdit, m_angleEdit, m_angle, 1.0);
  DDX_Angle(dx, kAngleEdit, m_angle, -1);
  DDX_WheelDistanceAlt(dx, kTextSizeEdit, m_textSizeEdit, m_textSize, kInchStep);
  DDX_Distance(dx, kTextSizeEdit, m_textSize, false);
  DDX_WheelDouble(dx, kTextSizeMetricEdit, m_textSizeMetricEdit, m_textSizeMetric, kMetricStep);
  DDX_NonZeroNumber(dx, kTextSizeMetricEdit, m_textSizeMetric);
  DDX_WheelAngle(dx, kTextAngleEdit, m_textAngleEdit, m_textAngle, 1.0);
  DDX_Angle(dx, kTextAngleEdit, m_textAngle, -1);
  DDX_WheelDouble(dx, kComponentScaleEdit, m_componentScaleEdit, m_componentScale, kScaleStep);
  DDX_NonZeroNumber(dx, kComponentScaleEdit, m_componentScale);
  DDX_WheelAngle(dx, kComponentAngleEdit, m_componentAngleEdit, m_componentAngle, 1.0);
  DDX_Angle(dx, kComponentAngleEdit, m_componentAngle, -1);
  return true;
}

void CScrollWheelIncDlg::OnOK() {
  // The boxes are read first, so that the members written to the settings below hold what was
  // typed last.
  UpdateData(true);
  // Has to be set before done runs, which would otherwise write m_opened over the values just
  // stored.
  m_ok = true;
  WriteSettings({m_size, m_sizeMetric, m_angle, m_textSize, m_textSizeMetric, m_textAngle, m_componentScale,
                 m_componentAngle});
  done(IDOK);
}

// QDialog::reject ends here too, so Cancel and Escape take the restoring path.
void CScrollWheelIncDlg::done(int result) {
  // The increments are back as soon as the dialog closes without OK.
  if (!m_ok)
    RestoreSettings();
  CDialogEx::done(result);
}

void CScrollWheelIncDlg::RestoreSettings() {
  if (!m_ok)
    WriteSettings(m_opened);
}

void InstallScrollWheelIncDialog(bool on) {
  if (!on) {
    CEditEx::SetScrollValuesDialog(nullptr);
    return;
  }
  CEditEx::SetScrollValuesDialog([](QWidget* edit) {
    // The dialog lives on the stack of this call and exec blocks until it closes, so the settings
    // are settled again before the edit box gets control back. Without an edit it opens with no
    // parent.
    CScrollWheelIncDlg dialog(edit != nullptr ? edit->window() : nullptr);
    dialog.exec();
  });
}
