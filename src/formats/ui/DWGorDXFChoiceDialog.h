// The question before a batch conversion writes foreign drawings: DWG or
// DXF, and the version, from the versions the chosen format's writer writes.
#pragma once

#include "controls/CDialogEx.h"

class QComboBox;
class QRadioButton;

class CDWGorDXFChoiceDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 537;
  enum ItemId : int {
    kDwg = 1378,
    kDxf = 1379,
    kVersion = 1291,
  };

  explicit CDWGorDXFChoiceDlg(QWidget* parent = nullptr);

  // 1 for DWG, 0 for DXF; read after the dialog ended with OK.
  int m_dwg = 1;

  // The versions each writer writes, newest first, as "ACADVersion" texts.
  static QStringList VersionsFor(bool dwg);
  void accept() override;

private:
  // Fills the list for the checked format, keeping the chosen version when the list holds it.
  void FillVersions();

  QComboBox* m_versions = nullptr;
  QRadioButton* m_dwgButton = nullptr;
};
