// The text match's include list.
#include "commands/edit/CMatchIncludeTextSettingsDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CMatchIncludeTextSettingsDlg::CMatchIncludeTextSettingsDlg(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Match Text"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Check the settings to include:"), this));
  m_list = new QListWidget(this);
  SetItemId(m_list, kList);
  for (const QString& name : SettingNames()) {
    auto* item = new QListWidgetItem(name, m_list);
    // Items can be ticked but not selected, since the selectable flag is left out.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  layout->addWidget(m_list, 1);
  m_all = new QCheckBox(QStringLiteral("All Settings"), this);
  SetItemId(m_all, kAllSettings);
  m_all->setChecked(true);
  layout->addWidget(m_all);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  SetItemId(ok, 1);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  SetItemId(cancel, 2);
  // Keeps Enter on OK: an auto-default Cancel would become the default button while it has the
  // focus.
  cancel->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  // Listens to clicked, which setChecked does not emit, so the box can be set from within
  // ToggleAll without calling it again.
  connect(m_all, &QCheckBox::clicked, this, [this] { ToggleAll(); });
  connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Built once and shared. The same texts label the list and end up in m_excluded, so rewording one
// also changes what the owner reads.
const QStringList& CMatchIncludeTextSettingsDlg::SettingNames() {
  static const QStringList kNames{
      QStringLiteral("Font"),         QStringLiteral("Height"),       QStringLiteral("Rotation"),
      QStringLiteral("Aspect"),       QStringLiteral("Slant"),        QStringLiteral("Justification"),
      QStringLiteral("Proportional"), QStringLiteral("Between Char"), QStringLiteral("Between Line"),
      QStringLiteral("Filled"),       QStringLiteral("Color"),        QStringLiteral("Bold"),
      QStringLiteral("Layer"),        QStringLiteral("Line Type"),    QStringLiteral("BlotOut")};
  return kNames;
}

void CMatchIncludeTextSettingsDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  RestorePlacement(QStringLiteral("TextEditor"), 0);
}

// The items decide, not the state the click gave the box. With 14 of 15 checked, all become
// checked and so does the box; with all 15 checked, everything is cleared. The first loop must
// finish before the second starts changing states.
void CMatchIncludeTextSettingsDlg::ToggleAll() {
  bool anyUnchecked = false;
  for (int i = 0; i < m_list->count(); ++i)
    anyUnchecked = anyUnchecked || m_list->item(i)->checkState() != Qt::Checked;
  for (int i = 0; i < m_list->count(); ++i)
    m_list->item(i)->setCheckState(anyUnchecked ? Qt::Checked : Qt::Unchecked);
  m_all->setChecked(anyUnchecked);
}

// Gathers the unchecked names in list order before the base class closes the dialog. With
// everything checked the list gains nothing, and a cancel never comes through here.
void CMatchIncludeTextSettingsDlg::accept() {
  for (int i = 0; i < m_list->count(); ++i) {
    if (m_list->item(i)->checkState() != Qt::Checked)
      m_excluded.push_back(m_list->item(i)->text());
  }
  CDialogEx::accept();
}
