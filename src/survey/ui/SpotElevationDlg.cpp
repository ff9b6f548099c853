/*
 * Shows the elevation readout and the placement choices, and keeps those choices in the shared
 * settings. The constructor fills the controls from the settings, ReadChoices() writes them back,
 * and the owning command calls it at each placement. Closing never hides the window directly:
 * button, Escape and title bar all run through EndCommand(), which saves the window position and
 * posts a cancel to the command.
 */
#include "survey/ui/SpotElevationDlg.h"

#include "commands/CCommand.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "survey/terrain/volumes/SpotElevations.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kSpotElevationPlacement = QStringLiteral("Dialog\\SpotElevation");

}  // namespace

CSpotElevationDlg::CSpotElevationDlg(CCommand& owner) : CDialogEx(kTemplateId), m_owner(owner) {
  setWindowTitle(QStringLiteral("Spot Elevation"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Elevation:"), this));
  auto* field = new QLineEdit(this);
  field->setReadOnly(true);
  SetItemId(field, kElevationText);
  row->addWidget(field);
  layout->addLayout(row);

  auto* group = new QGroupBox(QStringLiteral("Label Options"), this);
  SetItemId(group, kOptionsGroup);
  auto* options = new QVBoxLayout(group);
  auto* label = new QCheckBox(QStringLiteral("Add Label"), group);
  SetItemId(label, kAddLabel);
  options->addWidget(label);
  const struct {
    const char* text;
    int id;
  } radios[] = {{"Add Point", kAddPoint}, {"Add Marker", kAddMarker}, {"Both", kBoth}};
  // The buttons share the group box as parent, so Qt makes them exclusive; "Both" is therefore a
  // third button and not a combination of the other two.
  for (const auto& r : radios) {
    auto* radio = new QRadioButton(QString::fromLatin1(r.text), group);
    SetItemId(radio, r.id);
    options->addWidget(radio);
  }
  layout->addWidget(group);
  layout->addWidget(new QLabel(
      QStringLiteral(
          "- Move mouse to see elevation\n- Click to place label\n\n* Uses Field to Finish settings\n"),
      this));
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  SetItemId(close, 1);
  layout->addWidget(close);
  connect(close, &QPushButton::clicked, this, [this] { accept(); });

  const Settings& settings = *GetSettingValues();
  CheckButton(kAddLabel, settings.SpotElevLabel != 0 ? 1 : 0);
  // Two stored flags map onto three buttons: point 1 and marker 1 check "Both", point 1 and marker
  // 0 check "Add Point", and 0 with 0 leaves all three unchecked.
  if (settings.SpotElevPoint != 0 && settings.SpotElevMarker != 0) {
    CheckButton(kBoth, 1);
  } else {
    CheckButton(kAddPoint, settings.SpotElevPoint != 0 ? 1 : 0);
    CheckButton(kAddMarker, settings.SpotElevMarker != 0 ? 1 : 0);
  }
  RestorePlacement(kSpotElevationPlacement, 0);
  // Gives the field a formatted zero before the first mouse move.
  SetElevation(0.0);
}

// The raw number is kept beside the text, so GetElevation() doesn't depend on the rounding or
// units of the display.
void CSpotElevationDlg::SetElevation(double elevation) {
  m_elevation = elevation;
  SetItemText(kElevationText, DistanceToText(elevation, GetSettingValues()->ShowUnits != 0));
}

// Const for the dialog, yet it changes the shared settings. "Both" is folded into the two flags:
// with it checked, point and marker are each stored as 1 although their own buttons are off, which
// the constructor turns back into "Both".
SpotElevationChoices CSpotElevationDlg::ReadChoices() const {
  bool label = false;
  bool point = false;
  bool marker = false;
  bool both = false;
  GetButtonCheckBool(kAddLabel, label);
  GetButtonCheckBool(kAddPoint, point);
  GetButtonCheckBool(kAddMarker, marker);
  GetButtonCheckBool(kBoth, both);
  Settings& settings = *GetSettingValues();
  settings.SpotElevLabel = label ? 1 : 0;
  settings.SpotElevPoint = point || both ? 1 : 0;
  settings.SpotElevMarker = marker || both ? 1 : 0;
  return {point || both, label, marker || both};
}

// The base class's accept or reject is not called; the window stays until the command's cancel
// destroys it.
void CSpotElevationDlg::EndCommand() {
  SavePlacement(kSpotElevationPlacement);
  m_owner.PostCancelCommand();
}

void CSpotElevationDlg::accept() {
  // The Close button stores the choices even if nothing was placed; the other two ways of closing
  // leave the settings as the last placement stored them.
  ReadChoices();
  EndCommand();
}

void CSpotElevationDlg::reject() {
  EndCommand();
}

void CSpotElevationDlg::closeEvent(QCloseEvent* event) {
  // Refused so that Qt doesn't close the window itself; its end is left to the owning command.
  event->ignore();
  EndCommand();
}
