/*
 * Lets the user edit the colour, layer, width and linetype given to new surface faces, and hands
 * the stored values to the surface builders. The constructor loads the settings into members, Ask
 * loads the members into the controls and, on OK, carries the values back the same way. The colour
 * has two linked controls, a number and a picker button, with the number being the one read at the
 * end. SurfaceStyleFromSettings reads the settings and not the dialog, so it reflects a choice
 * only once Ask has stored it.
 */
#include "survey/ui/SurfaceSettingsDialog.h"

#include "app/DrawingDocument.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "controls/CColourPicker.h"
#include "layers/ui/LayerDialogs.h"
#include "platform/MessageBoxService.h"
#include "controls/LinePickerDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

CSurfaceSettingsDlg::CSurfaceSettingsDlg(DrawingDocument* document, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_document(document) {
  setWindowTitle(QStringLiteral("Surface Settings"));
  auto* outer = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Properties"), this);
  auto* grid = new QGridLayout(group);
  m_colorEdit = new QSpinBox(group);
  m_colorEdit->setRange(0, 255);
  m_colorButton = new CColourPicker(group);
  grid->addWidget(new QLabel(QStringLiteral("Color:"), group), 0, 0);
  grid->addWidget(m_colorEdit, 0, 1);
  grid->addWidget(m_colorButton, 0, 2);
  m_layers = new QComboBox(group);
  grid->addWidget(new QLabel(QStringLiteral("Layer:"), group), 1, 0);
  grid->addWidget(m_layers, 1, 1, 1, 2);
  m_widthEdit = new QSpinBox(group);
  m_widthEdit->setRange(0, 15);
  grid->addWidget(new QLabel(QStringLiteral("Width:"), group), 2, 0);
  grid->addWidget(m_widthEdit, 2, 1);
  auto* widthPick = new QPushButton(QStringLiteral("..."), group);
  widthPick->setToolTip(QStringLiteral("Line widths"));
  grid->addWidget(widthPick, 2, 2);
  m_lineTypeEdit = new QSpinBox(group);
  m_lineTypeEdit->setRange(0, 15);
  grid->addWidget(new QLabel(QStringLiteral("LType:"), group), 3, 0);
  grid->addWidget(m_lineTypeEdit, 3, 1);
  auto* lineTypePick = new QPushButton(QStringLiteral("..."), group);
  lineTypePick->setToolTip(QStringLiteral("Line types"));
  grid->addWidget(lineTypePick, 3, 2);
  outer->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  outer->addWidget(buttons);

  connect(m_colorButton, &CColourPicker::SelectionConfirmed, this, [this](int number) {
    m_colorEdit->setValue(std::clamp(number, 0, 255));
  });
  // Closes the loop with the picker: confirming 7 there sets the spin box to 7, which sets the
  // button to 7. It ends there because setValue emits valueChanged only when the number really
  // changes.
  connect(m_colorEdit, &QSpinBox::valueChanged, this, [this](int number) { m_colorButton->SetColourIndex(number); });
  connect(m_layers, &QComboBox::activated, this,
          [this](int entry) { TakePickedLayer(*m_layers, m_document, entry, m_shownLayer); });
  // The picker starts from the current number and changes the spin box only when accepted. Nothing
  // reaches m_width or the settings until this dialog itself is confirmed.
  connect(widthPick, &QPushButton::clicked, this, [this] {
    CLineWidthDialog picker(this);
    picker.m_width = m_widthEdit->value();
    if (picker.exec() == QDialog::Accepted)
      m_widthEdit->setValue(picker.m_width);
  });
  connect(lineTypePick, &QPushButton::clicked, this, [this] {
    CLineTypesDialog picker(this);
    picker.m_lineType = m_lineTypeEdit->value();
    if (picker.exec() == QDialog::Accepted)
      m_lineTypeEdit->setValue(picker.m_lineType);
  });

  const Settings& settings = *GetSettingValues();
  // The settings keep the colour as RGB while the dialog edits a palette index, so it is converted
  // here and converted back when Ask stores it.
  m_colorIndex = RGBToColorIndex(settings._3DSurfaceColor);
  m_layer = settings._3DSurfaceLayer;
  m_width = settings._3DSurfaceLineWidth;
  m_lineType = settings._3DSurfaceLineType;
}

bool CSurfaceSettingsDlg::Ask() {
  // The button needs its own setup: a new spin box already holds 0, so setting index 0 on the next
  // line emits no signal that would update the button.
  m_colorButton->SetupIndexPicker(m_colorIndex);
  m_colorEdit->setValue(std::clamp(m_colorIndex, 0, 255));
  m_shownLayer = m_layer;
  FillLayerNameList(*m_layers, m_document, m_shownLayer);
  // Stored values outside the control's range are shown at the nearest limit, and OK then writes
  // that limit back: a stored width of 20 shows as 15 and is saved as 15.
  m_widthEdit->setValue(std::clamp(m_width, 0, 15));
  m_lineTypeEdit->setValue(std::clamp(m_lineType, 0, 15));
  const tv::CustomMessageBox box{
      windowTitle(), windowTitle(), MB_OK, {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDOK};
  if (tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }) !=
      IDOK)
    return false;
  m_colorIndex = m_colorEdit->value();
  // The list row serves as the layer number; an empty selection, reported as -1, is stored as
  // layer 0.
  m_layer = std::max(0, m_layers->currentIndex());
  m_width = m_widthEdit->value();
  m_lineType = m_lineTypeEdit->value();
  Settings& settings = *GetSettingValues();
  settings._3DSurfaceColor = ColorIndexToRGB(m_colorIndex);
  settings._3DSurfaceLayer = m_layer;
  settings._3DSurfaceLineWidth = m_width;
  settings._3DSurfaceLineType = m_lineType;
  return true;
}

// Reads the settings anew on each call, so a command that shows the dialog must call this after
// Ask has returned true. The braces fill the style by position: colour, layer, width, linetype.
// The colour goes out as the stored RGB value, not as the palette index the dialog shows.
SurfaceFaceStyle SurfaceStyleFromSettings() {
  const Settings& settings = *GetSettingValues();
  return {settings._3DSurfaceColor, settings._3DSurfaceLayer, settings._3DSurfaceLineWidth,
          settings._3DSurfaceLineType};
}
