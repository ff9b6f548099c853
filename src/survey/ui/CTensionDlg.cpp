// The contour tension dialog.
#include "survey/ui/CTensionDlg.h"

#include "controls/CEditEx.h"
#include "controls/UnitExchange.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/CContourSettingsDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTensionEdit = 1221;
constexpr int kApplyButton = 1313;
// The limits OnWheel holds the tension to, matching the 1 to 10 scale shown in the dialog.
constexpr double kLoosest = 1.0;
constexpr double kTightest = 10.0;

}  // namespace

// The contour dialog is optional: without one the tension can still be edited, but no preview is
// redrawn.
CTensionDlg::CTensionDlg(double tension, CContourSettingsDlg* contour, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_tension(tension), m_contour(contour) {
  setWindowTitle(QStringLiteral("Tension Setting"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Enter Curve Tension:"), this));
  auto* edit = new CEditEx(this);
  SetItemId(edit, kTensionEdit);
  row->addWidget(edit);
  auto* apply = new QPushButton(QStringLiteral("Apply"), this);
  SetItemId(apply, kApplyButton);
  apply->setToolTip(QStringLiteral("Apply Tension to Preview - try mouse wheel to scroll Tension value"));
  row->addWidget(apply);
  layout->addLayout(row);
  layout->addWidget(new QLabel(QStringLiteral(" 1=loopier .. 10=tighter"), this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // The edit must be read before the dialog closes, so that m_tension holds the typed value when
    // OK is reported.
    UpdateData(true);
    done(IDOK);
  });
  // Cancel does not read the edit, but an earlier Apply may already have changed m_tension, so the
  // result code is what tells the two endings apart.
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
  layout->addWidget(buttons);
  connect(apply, &QPushButton::clicked, this, &CTensionDlg::OnApply);
  edit->SetNotifyHandler([this](int code, int) {
    if (code == EditNotify::kWheel)
      OnWheel();
    return 0;
  });
  // Shows the starting tension; the edit has to exist with its item id by now.
  UpdateData(false);
}

bool CTensionDlg::UpdateData(bool saveAndValidate) {
  CDataExchange dx{*this, saveAndValidate};
  DDX_WheelDouble(dx, kTensionEdit, m_edit, m_tension, kWheelStep);
  DDX_NonZeroNumber(dx, kTensionEdit, m_tension);
  return true;
}

void CTensionDlg::OnApply() {
  UpdateData(true);
  if (m_contour != nullptr)
    m_contour->RedrawPreview(m_tension);
}

void CTensionDlg::OnWheel() {
  // Limiting comes before the write-back, so the edit and the preview show the same value: 10.5
  // becomes 10 in both.
  m_tension = std::clamp(m_tension, kLoosest, kTightest);
  UpdateData(false);
  if (m_contour != nullptr)
    m_contour->RedrawPreview(m_tension);
}
