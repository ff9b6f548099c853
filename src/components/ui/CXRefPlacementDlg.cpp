// The placement dialog of "XR".
#include "components/ui/CXRefPlacementDlg.h"

#include "config/ui/MessageBoxRoutine.h"
#include "controls/AutoCompleteComboBoxes.h"
#include "platform/MessageBoxService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Builds a modal dialog that asks for a layer and for one of two ways to place a drawing on it.
// The constructor lays out the controls from the caller's values, and the getters keep answering
// those values until TakeValues has checked the layer box and copied the controls into the
// members. Ask runs the dialog through the message box service and reports whether valid values
// were taken, so callers read the getters after it returns true.
CXRefPlacementDlg::CXRefPlacementDlg(const QStringList& layerLabels, int currentLayer, bool placementMode,
                                     QWidget* parent)
    : CDialogEx(kTemplate, parent), m_layer(currentLayer), m_placementMode(placementMode) {
  setWindowTitle(QStringLiteral("XRef Placement"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(QStringLiteral("Warning - XRef will be placed on Layer: %1\n\nTo use different layer select "
                                         "from the dropdown list below")
                              .arg(currentLayer),
                          this);
  SetItemId(text, kText);
  layout->addWidget(text);
  // The two radio buttons share a parent, so Qt keeps them exclusive and m_place alone tells the
  // mode.
  m_place = new QRadioButton(QStringLiteral("Placement Mode  (like a component)"), this);
  auto* insert = new QRadioButton(QStringLiteral("Insert Mode (like a merged drawing at 0,0)"), this);
  SetItemId(m_place, kPlaceMode);
  SetItemId(insert, kInsertMode);
  (placementMode ? m_place : insert)->setChecked(true);
  layout->addWidget(m_place);
  layout->addWidget(insert);
  m_combo = new CComboBoxLayerAutoEx(this);
  m_combo->setEditable(true);
  m_combo->addItems(layerLabels);
  // A layer number outside the list leaves the box's own selection alone: with 3 labels, 0 to 2
  // are rows and 3 is skipped.
  if (currentLayer >= 0 && currentLayer < layerLabels.size())
    m_combo->setCurrentIndex(currentLayer);
  SetItemId(m_combo, kLayer);
  layout->addWidget(m_combo);
  auto* row = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  SetItemId(ok, IDOK);
  SetItemId(cancel, IDCANCEL);
  ok->setDefault(true);
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  // OK closes the dialog only when the values were taken, so after the warning the user can still
  // correct the layer.
  connect(ok, &QPushButton::clicked, this, [this] {
    if (TakeValues())
      accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CXRefPlacementDlg::TakeValues() {
  const int layer = m_combo->GetSelectedLayer(true);
  // The completed edit must be an entry: a typed word that names no layer
  // would otherwise place on whatever row was selected before.
  if (layer < 0 || layer >= m_combo->count() || m_combo->currentText() != m_combo->itemText(layer)) {
    ShowMessageBox(QStringLiteral("Layer not found: %1").arg(m_combo->currentText()), MB_OK | MB_ICONWARNING);
    return false;
  }
  // Both members change only past the check, so a refused layer keeps the earlier pair.
  m_layer = layer;
  m_placementMode = m_place->isChecked();
  return true;
}

bool CXRefPlacementDlg::Ask() {
  const tv::CustomMessageBox box{windowTitle(), windowTitle(), MB_OK, {QStringLiteral("OK"), QStringLiteral("Cancel")},
                                 IDOK};
  const int answer = tv::CurrentMessageBoxService().ShowCustom(box, [this] {
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  });
  // A scripted answer skips the buttons: the values are taken all the same.
  return answer == IDOK && (result() == QDialog::Accepted || TakeValues());
}
