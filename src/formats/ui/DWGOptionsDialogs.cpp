// The DWG/DXF load and save option dialogs.
#include "formats/ui/DWGOptionsDialogs.h"

#include "config/Settings.h"
#include "formats/DWGExport.h"
#include "util/RegistryValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace {

// Section and value names of the two "do not show" switches. A stored 1 suppresses the dialog; a
// missing value reads as 0, so the dialogs are wanted until the user says otherwise.
const QString kDontWant = QStringLiteral("DontWantDialogWarnings");
const QString kLoadValue = QStringLiteral("DWGLoadOptions");
const QString kSaveValue = QStringLiteral("DWGSaveOptions");

// The item id is what accept later uses to read the box back through IsButtonChecked, so the
// returned pointer is seldom needed.
QCheckBox* AddCheck(QWidget* parent, QLayout* layout, int id, const QString& text, bool checked) {
  auto* box = new QCheckBox(text, parent);
  CDialogEx::SetItemId(box, id);
  box->setChecked(checked);
  layout->addWidget(box);
  return box;
}

bool Checked(const CDialogEx& dialog, int id) { return dialog.IsButtonChecked(id); }

// An edit with an up and a down arrow beside it; the arrows call step(-1) and step(1).
QLineEdit* AddSpinEdit(CDialogEx& dialog, QVBoxLayout* layout, int id, int spinId, const QString& label,
                       const std::function<void(int)>& step) {
  layout->addWidget(new QLabel(label, &dialog));
  auto* row = new QHBoxLayout;
  auto* edit = new QLineEdit(&dialog);
  CDialogEx::SetItemId(edit, id);
  row->addWidget(edit);
  auto* arrows = new QWidget(&dialog);
  CDialogEx::SetItemId(arrows, spinId);
  auto* column = new QVBoxLayout(arrows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The up arrow is made first and so sits on top; it passes -1, the down arrow 1.
  for (const int delta : {-1, 1}) {
    auto* arrow = new QToolButton(arrows);
    arrow->setArrowType(delta < 0 ? Qt::UpArrow : Qt::DownArrow);
    arrow->setFixedHeight(11);
    // The step function is captured by copy, because the reference passed in ends with this call
    // while the button lives on.
    QObject::connect(arrow, &QToolButton::clicked, &dialog, [step, delta] { step(delta); });
    column->addWidget(arrow);
  }
  row->addWidget(arrows);
  layout->addLayout(row);
  return edit;
}

// A number as typed, with the unit sign the field shows after it allowed.
bool ReadField(const QLineEdit* edit, QChar sign, double& value) {
  // One trailing sign is dropped, with blanks around it: "10.00%", "10 %" and "10" all read as 10.
  // The number needs a decimal point whatever the system's language, so "0,4" is refused.
  QString text = edit->text().trimmed();
  if (text.endsWith(sign))
    text.chop(1);
  bool ok = false;
  const double read = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(read))
    return false;
  value = read;
  return true;
}

// OK and Cancel get the ids 1 and 2 and are wired to the virtual accept and reject, so each
// dialog's own accept runs.
QDialogButtonBox* AddButtons(CDialogEx& dialog, QVBoxLayout* layout) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  CDialogEx::SetItemId(box->button(QDialogButtonBox::Ok), 1);
  CDialogEx::SetItemId(box->button(QDialogButtonBox::Cancel), 2);
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(box);
  return box;
}

}  // namespace

bool DWGLoadOptionsWanted() { return ReadRegIntDefault(kDontWant, kLoadValue, 0) == 0; }

bool DWGSaveOptionsWanted() { return ReadRegIntDefault(kDontWant, kSaveValue, 0) == 0; }

// The widgets are filled from the settings, and nothing is written back before accept. The two
// spacing values are copied into members that the arrows and UpdateData work on.
CFileDWGLoadOptionsDlg::CFileDWGLoadOptionsDlg(QWidget* parent) : CDialogEx(kTemplateId, parent) {
  const Settings& c = *GetSettingValues();
  setWindowTitle(QStringLiteral("DWG Load Options"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Load DWG/DXF"), this);
  SetItemId(group, kGroup);
  layout->addWidget(group);
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(new QLabel(QStringLiteral("DWG unit:"), group));
  m_units = new QListWidget(group);
  SetItemId(m_units, kUnitList);
  m_units->addItems({QStringLiteral("Inch"), QStringLiteral("Feet"), QStringLiteral("Millimeter"),
                     QStringLiteral("Centimeter"), QStringLiteral("Meter"), QStringLiteral("Feet/Inch")});
  // Just high enough for the six units without scrolling, with the frame's width added above and
  // below.
  m_units->setFixedHeight(m_units->sizeHintForRow(0) * 6 + 2 * m_units->frameWidth());
  // The setting counts from 1 and the list from 0: 3 selects row 2, "Millimeter". Zero or a number
  // beyond the list selects no row.
  if (c.ACADUnit > 0 && c.ACADUnit <= m_units->count())
    m_units->setCurrentRow(c.ACADUnit - 1);
  else
    m_units->setCurrentRow(-1);
  inner->addWidget(m_units);
  AddCheck(group, inner, kConvertByLayer, QStringLiteral("Convert By-Layer Properties"),
           c.DWGLOAD_ConvertByLayerProperties != 0);
  AddCheck(group, inner, kBindXRefs, QStringLiteral("Bind XRefs"), c.DWGLOAD_BindXRefs != 0);
  // Blocks keep their hidden layers: the switch is shown and never offered.
  AddCheck(group, inner, kRemoveHiddenLayers, QStringLiteral("Remove Hidden Layers From Blocks"), false)
      ->setEnabled(false);
  AddCheck(group, inner, kExplodeRotatedAttributes, QStringLiteral("Explode Rotated Attributes"),
           c.DWGLOAD_ExplodeRotatedAttributes != 0);
  AddCheck(group, inner, kExplodePolylines, QStringLiteral("Explode Polylines"), c.DWGLOAD_ExplodePolylines != 0);
  AddCheck(group, inner, kConvertXRefsToZqd, QStringLiteral("Convert XRefs to ZQD format"),
           c.DWGLOAD_ConvertXRefsToZQD != 0);
  m_betweenEdit = AddSpinEdit(*this, inner, kBetweenSpace, kBetweenSpaceSpin,
                              QStringLiteral("Between Char Spacing: (Default=10%)"),
                              [this](int delta) { SpinBetweenSpace(delta); });
  m_widthEdit = AddSpinEdit(*this, inner, kSpaceWidth, kSpaceWidthSpin,
                            QStringLiteral("Width of Space Character: (Default=0.4\")"),
                            [this](int delta) { SpinSpaceWidth(delta); });
  // The tick comes from the registry switch, not from the settings, and accept writes it back
  // there.
  AddCheck(this, layout, kDoNotShow, QStringLiteral("Do not show DWG Options "),
           ReadRegIntDefault(kDontWant, kLoadValue, 0) != 0);
  AddButtons(*this, layout);
  // The members must be set and the edits must exist before this update, which writes the one into
  // the other.
  m_betweenSpace = c.DWGBetweenSpace;
  m_spaceWidth = c.DWGSpaceCharWidth;
  UpdateData(false);
}

// False writes the members into the edits, true reads the edits into the members. The between
// spacing is held as a fraction and shown as a percentage: 0.1 shows as "10.00%", and 10 typed in
// is stored as 0.1. The width is shown as it is, with an inch sign.
bool CFileDWGLoadOptionsDlg::UpdateData(bool saveAndValidate) {
  if (!saveAndValidate) {
    m_betweenEdit->setText(QString::asprintf("%1.2f%%", m_betweenSpace * 100.0));
    m_widthEdit->setText(QString::asprintf("%1.2f\"", m_spaceWidth));
    return true;
  }
  // Both fields are read into locals first, so a bad second field does not leave the first member
  // changed. The field that fails gets the focus with its text selected.
  double percent = 0.0;
  double width = 0.0;
  if (!ReadField(m_betweenEdit, QLatin1Char('%'), percent)) {
    FocusItemSelectAll(kBetweenSpace);
    return false;
  }
  if (!ReadField(m_widthEdit, QLatin1Char('"'), width)) {
    FocusItemSelectAll(kSpaceWidth);
    return false;
  }
  m_betweenSpace = percent / 100.0;
  m_spaceWidth = width;
  return true;
}

// Works on the fraction, not on the percentage shown: a change of 0.1 in the member is ten points
// in the field.
void CFileDWGLoadOptionsDlg::SpinBetweenSpace(int delta) {
  SpinDouble(delta, m_betweenSpace, 0.1, false, false);
}

void CFileDWGLoadOptionsDlg::SpinSpaceWidth(int delta) { SpinDouble(delta, m_spaceWidth, 0.1, false, false); }

void CFileDWGLoadOptionsDlg::accept() {
  // With an unreadable number the dialog stays open and no setting has been touched yet.
  if (!UpdateData(true))
    return;
  Settings& c = *GetSettingValues();
  // Without a selected row the stored unit is kept; otherwise the row goes back to counting from
  // 1.
  if (m_units->currentRow() >= 0)
    c.ACADUnit = m_units->currentRow() + 1;
  c.DWGLOAD_ConvertByLayerProperties = Checked(*this, kConvertByLayer) ? 1 : 0;
  c.DWGLOAD_BindXRefs = Checked(*this, kBindXRefs) ? 1 : 0;
  c.DWGLOAD_ExplodeRotatedAttributes = Checked(*this, kExplodeRotatedAttributes) ? 1 : 0;
  c.DWGLOAD_ExplodePolylines = Checked(*this, kExplodePolylines) ? 1 : 0;
  c.DWGLOAD_ConvertXRefsToZQD = Checked(*this, kConvertXRefsToZqd) ? 1 : 0;
  c.DWGBetweenSpace = m_betweenSpace;
  c.DWGSpaceCharWidth = m_spaceWidth;
  // Stored only on OK: ticking the box and then cancelling does not suppress the dialog.
  WriteRegInt(kDontWant, kLoadValue, Checked(*this, kDoNotShow) ? 1 : 0);
  CDialogEx::accept();
}

// Unlike the load dialog this one has no typed numbers, so there is nothing to validate and no
// UpdateData.
CFileDWGSaveOptionsDlg::CFileDWGSaveOptionsDlg(QWidget* parent) : CDialogEx(kTemplateId, parent) {
  const Settings& c = *GetSettingValues();
  setWindowTitle(QStringLiteral("DWG Save Options"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Save DWG/DXF"), this);
  SetItemId(group, kGroup);
  layout->addWidget(group);
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(new QLabel(QStringLiteral("ACAD version:"), group));
  m_versions = new QComboBox(group);
  SetItemId(m_versions, kVersion);
  FillDwgVersionCombo(m_versions);
  // Each choice names the release the writers put in the file, the stored text rides as its data.
  for (int i = 0; i < m_versions->count(); ++i) {
    // The text is read before it is replaced. It has to survive as item data because accept stores
    // that, not the wording the user sees.
    const QString setting = m_versions->itemText(i);
    m_versions->setItemData(i, setting);
    m_versions->setItemText(i, VersionChoiceText(setting));
  }
  inner->addWidget(m_versions);
  AddCheck(group, inner, kExplodeDimensions, QStringLiteral("Explode Dimensions && Leaders").replace(
                                                 QStringLiteral("&&"), QStringLiteral("&")),
           c.DWGSAVE_ExplodeDimensions != 0);
  AddCheck(group, inner, kExplodeHiddenLayerComponents, QStringLiteral("Explode Components with hidden layers"),
           c.DWGSAVE_ExplodeComponentHiddenLayers != 0);
  AddCheck(group, inner, kToMText, QStringLiteral("Text Lines saved as MText"), c.DWGSAVE_ToMTEXT != 0);
  AddCheck(group, inner, kStripZ, QStringLiteral("Strip Z (elevation) from objects"), c.DWGSaveStripZ != 0);
  AddCheck(this, layout, kDoNotShow, QStringLiteral("Don't show DWG Options "),
           ReadRegIntDefault(kDontWant, kSaveValue, 0) != 0);
  AddButtons(*this, layout);
}

// Writes the choices to the settings and the do-not-show switch to the registry. An empty
// selection leaves the stored version alone.
void CFileDWGSaveOptionsDlg::accept() {
  Settings& c = *GetSettingValues();
  if (m_versions->currentIndex() >= 0)
    c.ACADVersion = m_versions->currentData().toString();
  c.DWGSAVE_ExplodeDimensions = Checked(*this, kExplodeDimensions) ? 1 : 0;
  c.DWGSAVE_ExplodeComponentHiddenLayers = Checked(*this, kExplodeHiddenLayerComponents) ? 1 : 0;
  c.DWGSAVE_ToMTEXT = Checked(*this, kToMText) ? 1 : 0;
  c.DWGSaveStripZ = Checked(*this, kStripZ) ? 1 : 0;
  WriteRegInt(kDontWant, kSaveValue, Checked(*this, kDoNotShow) ? 1 : 0);
  CDialogEx::accept();
}

// Opens the dialog without asking DWGLoadOptionsWanted, so it also appears for a user who switched
// it off, and the box can be cleared again here. The active modal window becomes the parent, which
// keeps the options in front of the file dialog they are called from.
void RunDWGLoadOptionsFromFileDialog() {
  CFileDWGLoadOptionsDlg dialog(QApplication::activeModalWidget());
  dialog.exec();
  // Asked now, whatever the answer: the load does not ask again.
  WriteRegInt(QStringLiteral("Misc"), QStringLiteral("TempDontShowDWGLoadOptions"), 1);
}

// The counterpart for saving, with a temporary mark of its own, so that asking for the load
// options does not silence the save options.
void RunDWGSaveOptionsFromFileDialog() {
  CFileDWGSaveOptionsDlg dialog(QApplication::activeModalWidget());
  dialog.exec();
  WriteRegInt(QStringLiteral("Misc"), QStringLiteral("TempDontShowDWGSaveOptions"), 1);
}
