/*
 * Builds a small modal form for one text height and one layer, and moves both between the shared
 * Settings object and the controls. The constructor copies the settings into members; Ask fills
 * the controls from those members, runs the dialog through the message box service and, on OK,
 * reads the controls back into members and settings. Cancelling leaves the settings as they were.
 */
#include "survey/ui/SurfaceLabelTextDialog.h"

#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "controls/UnitExchange.h"
#include "layers/ui/LayerDialogs.h"
#include "platform/MessageBoxService.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

CSurfaceLabelTextDlg::CSurfaceLabelTextDlg(DrawingDocument* document, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_document(document) {
  setWindowTitle(QStringLiteral("Surface Label Text"));
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  m_textSizeEdit = new QLineEdit(this);
  SetItemId(m_textSizeEdit, kTextSizeId);
  grid->addWidget(new QLabel(QStringLiteral("Text size:"), this), 0, 0);
  grid->addWidget(m_textSizeEdit, 0, 1);
  m_layers = new QComboBox(this);
  SetItemId(m_layers, kLayerId);
  grid->addWidget(new QLabel(QStringLiteral("Layer:"), this), 1, 0);
  grid->addWidget(m_layers, 1, 1);
  outer->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  outer->addWidget(buttons);
  connect(m_layers, &QComboBox::activated, this,
          [this](int entry) { TakePickedLayer(*m_layers, m_document, entry, m_shownLayer); });

  const Settings& settings = *GetSettingValues();
  m_textSize = settings.VolumeSurfaceLabelTextSize;
  m_layer = settings.VolumeSurfaceLabelLayer;
}

void CSurfaceLabelTextDlg::ShowValues() {
  CDataExchange show{*this, false};
  DDX_Distance(show, kTextSizeId, m_textSize, true);
  // The activated handler passes m_shownLayer to TakePickedLayer, so it has to hold the stored
  // layer before the user can pick an entry.
  m_shownLayer = m_layer;
  FillLayerNameList(*m_layers, m_document, m_shownLayer);
}

void CSurfaceLabelTextDlg::StoreValues() {
  CDataExchange save{*this, true};
  DDX_Distance(save, kTextSizeId, m_textSize, true);
  // The row index itself is stored as the layer number, so the list's order must match the layer
  // numbering. With nothing selected currentIndex() is -1, which becomes layer 0.
  m_layer = std::max(0, m_layers->currentIndex());
  Settings& settings = *GetSettingValues();
  settings.VolumeSurfaceLabelLayer = m_layer;
  settings.VolumeSurfaceLabelTextSize = m_textSize;
}

bool CSurfaceLabelTextDlg::Ask() {
  ShowValues();
  const tv::CustomMessageBox box{
      windowTitle(), windowTitle(), MB_OK, {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDOK};
  // The dialog is handed over as a callback; the code the service returns, not exec() itself,
  // decides whether anything is stored.
  if (tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }) !=
      IDOK)
    return false;
  StoreValues();
  return true;
}
