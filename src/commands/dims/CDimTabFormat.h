// CDimTabFormat, the page "Units/Format/Text": the display and secondary
// unit, decimal or fractional form and precision, the angle format, leading
// zeros, unit marks, the feet-inch dash, inches below a foot, character and
// line spacing, the dimension text, and whether the number format also
// becomes the configuration's.
#pragma once

#include "commands/dims/CDimTabPage.h"

class CDimTabFormat : public CDimTabPage {
  Q_OBJECT

public:
  static constexpr int kTemplate = 2056;
  static constexpr int kCaption = 1283;
  static constexpr int kUnit = 1293;
  static constexpr int kSecondaryShown = 1565;
  static constexpr int kSecondaryUnit = 1294;
  static constexpr int kDecimal = 1384;
  static constexpr int kFractional = 1385;
  static constexpr int kDecimalValue = 1291;
  static constexpr int kFractionalValue = 1292;
  static constexpr int kCharSpace = 1335;
  static constexpr int kLineSpace = 1336;
  static constexpr int kProportional = 1337;
  static constexpr int kDegrees = 1386;
  static constexpr int kDegMinSec = 1387;
  static constexpr int kDegMinSecSymbols = 1388;
  static constexpr int kLeadingZeros = 1272;
  static constexpr int kShowUnits = 1273;
  static constexpr int kShowDash = 1274;
  static constexpr int kInchesBelow = 1275;
  static constexpr int kInchesBelowList = 1295;
  static constexpr int kTextLabel = 1330;
  static constexpr int kText = 1334;
  static constexpr int kInsertChar = 1006;
  static constexpr int kApplyToNF = 1284;
  static constexpr int kKeepDecimal = 1303;

  explicit CDimTabFormat(CDimSettingsTabCtrlEx& tabs);

  void FillControls() override;
  const DimSettings& ReadControls() override;
  void UpdatePreview(int kind) override;

  // The unit list: index 0 "Inch" 1, 1 "Ft/In" 6, 2 "Feet" 2, 3 "MM" 3,
  // 4 "CM" 4, 5 "Meter" 5, 6 empty for any other code.
  static int UnitToComboIndex(int unit);
  // Index 6 or none keeps the old code.
  static int ComboIndexToUnit(int index, int old);

protected:
  bool GetToolTipText(int id, QString& text) override;

private:
  void ApplyEnablingRules();
  void OnUnitChanged();
  void OnInchesBelowClicked();
};
