// The DWG or DXF choice dialog.
#include "formats/ui/DWGorDXFChoiceDialog.h"

#include "config/Settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDWGorDXFChoiceDlg::CDWGorDXFChoiceDlg(QWidget* parent) : CDialogEx(kTemplateId, parent) {
  setWindowTitle(QStringLiteral("Convert to DWG or DXF"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Convert to..."), this);
  auto* formats = new QHBoxLayout(group);
  m_dwgButton = new QRadioButton(QStringLiteral("DWG"), group);
  SetItemId(m_dwgButton, kDwg);
  auto* dxfButton = new QRadioButton(QStringLiteral("DXF"), group);
  SetItemId(dxfButton, kDxf);
  formats->addWidget(m_dwgButton);
  formats->addWidget(dxfButton);
  layout->addWidget(group);
  auto* versionRow = new QHBoxLayout;
  versionRow->addWidget(new QLabel(QStringLiteral("ACAD Version:"), this));
  m_versions = new QComboBox(this);
  SetItemId(m_versions, kVersion);
  versionRow->addWidget(m_versions);
  layout->addLayout(versionRow);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  SetItemId(buttons->button(QDialogButtonBox::Ok), 1);
  SetItemId(buttons->button(QDialogButtonBox::Cancel), 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  m_dwgButton->setChecked(m_dwg != 0);
  dxfButton->setChecked(m_dwg == 0);
  FillVersions();
  connect(m_dwgButton, &QRadioButton::toggled, this, [this] { FillVersions(); });
}

QStringList CDWGorDXFChoiceDlg::VersionsFor(bool dwg) {
  if (dwg)
    return {QStringLiteral("R2018"), QStringLiteral("R2000")};
  return {QStringLiteral("R2018"), QStringLiteral("R2013"), QStringLiteral("R2010"), QStringLiteral("R2007"),
          QStringLiteral("R2004"), QStringLiteral("R2000"), QStringLiteral("R12")};
}

void CDWGorDXFChoiceDlg::FillVersions() {
  const QString chosen =
      m_versions->currentIndex() >= 0 ? m_versions->currentText() : GetSettingValues()->ACADVersion.trimmed();
  m_versions->clear();
  m_versions->addItems(VersionsFor(m_dwgButton->isChecked()));
  m_versions->setCurrentIndex(-1);
  for (int i = 0; i < m_versions->count(); ++i)
    if (m_versions->itemText(i).compare(chosen, Qt::CaseInsensitive) == 0)
      m_versions->setCurrentIndex(i);
}

void CDWGorDXFChoiceDlg::accept() {
  if (m_versions->currentIndex() >= 0)
    GetSettingValues()->ACADVersion = m_versions->currentText();
  m_dwg = m_dwgButton->isChecked() ? 1 : 0;
  CDialogEx::accept();
}
