// The COGO options dialog of the COGO window's "Options..." button.
#include "survey/ui/CCogoOptionsDlg.h"

#include "config/Settings.h"
#include "controls/CXPGroupBox.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/PointLabelDialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Copies the three switches from the settings into the members, builds the controls, and only at
// the end sets the boxes from the members.
CCogoOptionsDlg::CCogoOptionsDlg(QWidget* parent) : CDialogEx(kTemplate, parent) {
  const Settings& settings = *GetSettingValues();
  m_addLine = settings.COGO_AddLine;
  m_addArc = settings.COGO_AddArc;
  m_addBearingLabel = settings.COGO_AddBearingLabel;

  setWindowTitle(QStringLiteral("COGO Options"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new CXPGroupBox(this);
  group->setTitle(QStringLiteral("Line Work"));
  SetItemId(group, kLineWorkGroup);
  auto* inGroup = new QVBoxLayout(group);
  m_lineBox = new QCheckBox(QStringLiteral("Add Lines Between Pts for Traverse"), group);
  SetItemId(m_lineBox, kAddLineBox);
  m_labelBox = new QCheckBox(QStringLiteral("Label Line between Traverse Points"), group);
  SetItemId(m_labelBox, kAddBearingLabelBox);
  m_arcBox = new QCheckBox(QStringLiteral("Add Arc for Curve Traverse commands"), group);
  SetItemId(m_arcBox, kAddArcBox);
  inGroup->addWidget(m_lineBox);
  auto* indented = new QHBoxLayout;
  // The indent shows that the label box depends on the line box above it.
  indented->addSpacing(20);
  indented->addWidget(m_labelBox);
  inGroup->addLayout(indented);
  inGroup->addWidget(m_arcBox);
  layout->addWidget(group);

  auto* row = new QHBoxLayout;
  auto* labels = new QPushButton(QStringLiteral("Point Label Settings..."), this);
  SetItemId(labels, kPointLabelSettingsButton);
  // Keeps this button from becoming the default when it has the focus, so OK stays the dialog's
  // default button.
  labels->setAutoDefault(false);
  // The field-to-finish dialog opens the label settings once it is installed.
  labels->setEnabled(CanOpenPointLabelSettings());
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  SetItemId(ok, IDOK);
  ok->setDefault(true);
  row->addWidget(labels);
  row->addStretch(1);
  row->addWidget(ok);
  layout->addLayout(row);
  connect(labels, &QPushButton::clicked, this, [this] { OnPointLabelSettings(); });
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });

  // Any nonzero setting ticks its box, while OK writes back only 1 or 0: a stored 2 shows as
  // ticked and is saved as 1.
  m_lineBox->setChecked(m_addLine != 0);
  m_labelBox->setChecked(m_addBearingLabel != 0);
  m_arcBox->setChecked(m_addArc != 0);
  // Only at opening: ticking the line box later leaves the label box as it is.
  m_labelBox->setEnabled(m_addLine != 0);
}

void CCogoOptionsDlg::OnPointLabelSettings() {
  OpenPointLabelSettings();
}

// A greyed label box is still read. With the line box off and the label box ticked but disabled, 0
// is stored for the lines and 1 for the labels.
void CCogoOptionsDlg::OnOK() {
  m_addLine = m_lineBox->isChecked() ? 1 : 0;
  m_addBearingLabel = m_labelBox->isChecked() ? 1 : 0;
  m_addArc = m_arcBox->isChecked() ? 1 : 0;
  Settings& settings = *GetSettingValues();
  settings.COGO_AddLine = m_addLine;
  settings.COGO_AddArc = m_addArc;
  settings.COGO_AddBearingLabel = m_addBearingLabel;
  done(IDOK);
}

bool CCogoOptionsDlg::Ask() {
  // The window title serves as both caption and text of the box description. The service also gets
  // a callback that runs exec(), and Ask relies on the code the service returns, so only IDOK
  // counts as OK.
  const tv::CustomMessageBox box{windowTitle(), windowTitle(), MB_OK,
                                 {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDOK};
  return tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); }) == IDOK;
}
