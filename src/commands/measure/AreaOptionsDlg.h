// CAreaOptionsDlg, "Area Settings": how area, acreage, hectare and perimeter
// texts are composed (prefix, suffix, decimal places), previewed on a sample
// area and perimeter that the opener supplies.
#pragma once

#include "controls/CDialogEx.h"

class CAreaOptionsDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 494;
  enum ItemId {
    kAreaPrefix = 1221,
    kAreaSuffix = 1222,
    kAreaPrecision = 1223,
    kAcrePrefix = 1224,
    kAcreSuffix = 1225,
    kAcrePrecision = 1226,
    kHectarePrefix = 1227,
    kHectareSuffix = 1228,
    kHectarePrecision = 1229,  // read-only: the acre precision
    kPerimeterPrefix = 1230,
    kPerimeterSuffix = 1231,
    kPerimeterPrecision = 1232,  // read-only: the area precision
    kSample = 1233,
    kLaunchEditor = 1272,
    kAutoPlace = 1273,
    kSaveToEnv = 1313,
  };

  // The sample area in square inches and perimeter in inches.
  CAreaOptionsDlg(double area, double perimeter, QWidget* parent = nullptr);

  // The four sample lines as the fields compose them.
  [[nodiscard]] QString BuildSample() const;
  void accept() override;
  // Stores like OK, writes the configuration file and closes.
  void SaveToEnvironment();

private:
  void StoreSettings() const;
  void UpdateSample();

  double m_area = 0.0;
  double m_perimeter = 0.0;
};
