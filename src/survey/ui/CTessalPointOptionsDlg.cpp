/*
 * Builds the survey point form in code, loads the public members into it and copies them back once
 * the user confirms. The constructor creates the widgets and wires the rules between the check
 * boxes, but loads no values, so the dialog has to be run through Ask to show the members. Ask
 * fills the controls, sets their enabled state, runs the dialog modally and reads the controls
 * only after OK. m_fromFile stands outside that exchange: the click and edit handlers write it
 * directly.
 */
#include "survey/ui/CTessalPointOptionsDlg.h"

#include "config/LengthUnits.h"
#include "platform/MessageBoxService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The check boxes by their place in m_boxes.
enum Box {
  // These values index m_boxes, kBoxIds, kBoxTexts and the values array in Ask, so adding or
  // moving an entry means changing all four in step, along with the count of 8.
  kNumberLabel,
  kDescriptionLabel,
  kElevationLabel,
  kCoordinateLabel,
  kNoElev,
  kAskElev,
  kAskDesc,
  kAddPoints
};
constexpr int kBoxIds[8] = {1272, 1279, 1281, 1284, 1277, 1303, 1304, 1305};
const char* const kBoxTexts[8] = {"Label",
                                  "Label",
                                  "Label",
                                  "Label",
                                  "No Elev",
                                  "Ask for Elev after point placed",
                                  "Ask for Desc after point placed",
                                  "Add points"};

}  // namespace

CTessalPointOptionsDlg::CTessalPointOptionsDlg(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Survey Point Options"));
  auto* grid = new QGridLayout(this);
  for (int i = 0; i < 8; ++i) {
    m_boxes[i] = new QCheckBox(QString::fromLatin1(kBoxTexts[i]), this);
    SetItemId(m_boxes[i], kBoxIds[i]);
  }
  m_numberEdit = new QLineEdit(this);
  SetItemId(m_numberEdit, 1221);
  m_descriptionBox = new QComboBox(this);
  m_descriptionBox->setEditable(true);
  SetItemId(m_descriptionBox, 1291);
  m_elevationEdit = new QLineEdit(this);
  SetItemId(m_elevationEdit, 1243);
  m_fileEdit = new QLineEdit(this);
  SetItemId(m_fileEdit, 1223);
  // The last widget of a grid row carries the row++. The number's caption, edit and check box all
  // land in row 0, for example, and the description starts in row 1.
  int row = 0;
  grid->addWidget(new QLabel(QStringLiteral("Point Number:"), this), row, 0);
  grid->addWidget(m_numberEdit, row, 1);
  grid->addWidget(m_boxes[kNumberLabel], row++, 2);
  grid->addWidget(new QLabel(QStringLiteral("Description:"), this), row, 0);
  grid->addWidget(m_descriptionBox, row, 1);
  grid->addWidget(m_boxes[kDescriptionLabel], row++, 2);
  grid->addWidget(new QLabel(QStringLiteral("Elevation:"), this), row, 0);
  grid->addWidget(m_elevationEdit, row, 1);
  grid->addWidget(m_boxes[kElevationLabel], row++, 2);
  grid->addWidget(new QLabel(QStringLiteral("Coordinate:"), this), row, 0);
  grid->addWidget(m_boxes[kCoordinateLabel], row++, 2);
  grid->addWidget(m_boxes[kNoElev], row++, 1);
  grid->addWidget(m_boxes[kAskElev], row++, 1);
  grid->addWidget(m_boxes[kAskDesc], row++, 1);
  grid->addWidget(m_boxes[kAddPoints], row, 0);
  grid->addWidget(new QLabel(QStringLiteral("Add points to data point file:"), this), row++, 1);
  grid->addWidget(m_fileEdit, row++, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("* points added at completion of PT"), this), row++, 0, 1, 3);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Closing with IDOK makes exec() return the very value Ask compares against.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(IDOK); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
  grid->addWidget(buttons, row, 0, 1, 3);

  // clicked comes from the user and not from setChecked, so filling the form in Ask runs none of
  // these handlers, and one handler ticking another box sets off no chain.
  connect(m_boxes[kNoElev], &QCheckBox::clicked, this, [this] { ApplyEnabling(); });
  // The last thing touched decides m_fromFile: a click on this box sets it, whichever way the tick
  // goes, while a click on the number's label box or typing a number clears it.
  connect(m_boxes[kAddPoints], &QCheckBox::clicked, this, [this] {
    m_fromFile = true;
    ApplyEnabling();
  });
  // Asking for an elevation afterwards implies labelling it, so the label box is ticked along.
  connect(m_boxes[kAskElev], &QCheckBox::clicked, this, [this](bool on) {
    if (on)
      m_boxes[kElevationLabel]->setChecked(true);
  });
  connect(m_boxes[kAskDesc], &QCheckBox::clicked, this, [this](bool on) {
    if (on)
      m_boxes[kDescriptionLabel]->setChecked(true);
  });
  // The counterpart of the rule above: without a description label there is nothing to ask for, so
  // the question is switched off too.
  connect(m_boxes[kDescriptionLabel], &QCheckBox::clicked, this, [this](bool on) {
    if (!on)
      m_boxes[kAskDesc]->setChecked(false);
  });
  connect(m_boxes[kNumberLabel], &QCheckBox::clicked, this, [this] { m_fromFile = false; });
  // textEdited ignores setText, so loading the number in Ask leaves m_fromFile as it was.
  connect(m_numberEdit, &QLineEdit::textEdited, this, [this] { m_fromFile = false; });
}

// Changes only what can be used; ticks and texts of disabled controls stay and are still read back
// on OK.
void CTessalPointOptionsDlg::ApplyEnabling() {
  const bool noElevation = m_boxes[kNoElev]->isChecked();
  m_boxes[kAskElev]->setEnabled(!noElevation);
  m_elevationEdit->setEnabled(!noElevation);
  m_boxes[kElevationLabel]->setEnabled(!noElevation);
  m_fileEdit->setEnabled(m_boxes[kAddPoints]->isChecked());
}

bool CTessalPointOptionsDlg::Ask() {
  m_numberEdit->setText(m_number);
  m_descriptionBox->setEditText(m_description);
  m_elevationEdit->setText(DistanceToText(m_elevation, false));
  const bool values[8] = {m_numberLabel,
                          m_descriptionLabel,
                          m_elevationLabel,
                          m_coordinateLabel,
                          m_noElevation,
                          m_askElevation,
                          m_askDescription && m_descriptionLabel,
                          m_addPoints};
  for (int i = 0; i < 8; ++i)
    m_boxes[i]->setChecked(values[i]);
  m_fileEdit->setText(m_pointFile);
  // Needed here because setChecked does not emit clicked, so the enabled state would otherwise
  // still be that of the previous run.
  ApplyEnabling();
  const tv::CustomMessageBox box{
      windowTitle(), windowTitle(), MB_OK, {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDOK};
  if (tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); }) != IDOK)
    return false;
  m_number = m_numberEdit->text().trimmed();
  m_description = m_descriptionBox->currentText().trimmed();
  // An emptied box keeps the old elevation: with 12.5 stored and the text deleted, m_elevation
  // remains 12.5.
  if (const QString text = m_elevationEdit->text().trimmed(); !text.isEmpty())
    m_elevation = ParseDistance(text);
  m_numberLabel = m_boxes[kNumberLabel]->isChecked();
  m_descriptionLabel = m_boxes[kDescriptionLabel]->isChecked();
  m_elevationLabel = m_boxes[kElevationLabel]->isChecked();
  m_coordinateLabel = m_boxes[kCoordinateLabel]->isChecked();
  m_noElevation = m_boxes[kNoElev]->isChecked();
  m_askElevation = m_boxes[kAskElev]->isChecked();
  // Uses the m_descriptionLabel read back a few lines above, so that line must stay ahead of this
  // one.
  m_askDescription = m_boxes[kAskDesc]->isChecked() && m_descriptionLabel;
  m_addPoints = m_boxes[kAddPoints]->isChecked();
  m_pointFile = m_fileEdit->text().trimmed();
  return true;
}
