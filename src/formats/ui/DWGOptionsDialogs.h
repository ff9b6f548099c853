// The DWG/DXF load and save option dialogs: they edit the settings the
// reader and the writer take, and can be told not to show before a file job.
#pragma once

#include "controls/CDialogEx.h"

class QComboBox;
class QLineEdit;
class QListWidget;

class CFileDWGLoadOptionsDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 375;
  enum ItemId : int {
    kGroup = 1347,
    kUnitList = 1282,
    kConvertByLayer = 1273,
    kBindXRefs = 1272,
    kRemoveHiddenLayers = 1284,
    kExplodeRotatedAttributes = 1303,
    kExplodePolylines = 1305,
    kConvertXRefsToZqd = 1304,
    kBetweenSpace = 1221,
    kBetweenSpaceSpin = 1630,
    kSpaceWidth = 1222,
    kSpaceWidthSpin = 1631,
    kDoNotShow = 1561,
  };

  explicit CFileDWGLoadOptionsDlg(QWidget* parent = nullptr);

  // One click of a spin button: -1 up, 1 down.
  void SpinBetweenSpace(int delta);
  void SpinSpaceWidth(int delta);
  void accept() override;

protected:
  bool UpdateData(bool saveAndValidate) override;

private:
  QListWidget* m_units = nullptr;
  QLineEdit* m_betweenEdit = nullptr;
  QLineEdit* m_widthEdit = nullptr;
  double m_betweenSpace = 0.1;  // a fraction of the character size
  double m_spaceWidth = 0.4;    // inches
};

class CFileDWGSaveOptionsDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 2079;
  enum ItemId : int {
    kGroup = 1348,
    kVersion = 1292,
    kExplodeDimensions = 1310,
    kExplodeHiddenLayerComponents = 1285,
    kToMText = 1311,
    kStripZ = 1273,
    kDoNotShow = 1561,
  };

  explicit CFileDWGSaveOptionsDlg(QWidget* parent = nullptr);
  void accept() override;

private:
  QComboBox* m_versions = nullptr;
};

// The registry switches ("DontWantDialogWarnings") that keep the dialogs away.
bool DWGLoadOptionsWanted();
bool DWGSaveOptionsWanted();

// The file dialog's "DWG Options" button: the options dialog, and the
// command after the file dialog then does not ask again.
void RunDWGLoadOptionsFromFileDialog();
void RunDWGSaveOptionsFromFileDialog();
