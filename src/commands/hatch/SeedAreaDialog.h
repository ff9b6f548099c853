// CSeedAreaDialog, "Seed Area": the last area's values, which of them go into
// the place text, and the buttons that place the text or change its parts.
// Modeless and owned by the seed area command; closing it ends the command.
#pragma once

#include "controls/CDialogEx.h"

class CCommand;

class CSeedAreaDialog : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 371;
  enum ItemId {
    kAreaText = 1221,
    kAcreText = 1222,
    kHectareText = 1223,
    kPerimeterText = 1224,
    kIncludeArea = 1272,
    kIncludeAcres = 1284,
    kIncludeHectares = 1303,
    kIncludePerimeter = 1304,
    kPlaceText = 1313,
    kSettings = 1560,
  };

  // The area in square inches and the perimeter in inches.
  CSeedAreaDialog(CCommand& owner, double area, double perimeter);

  void SetValues(double area, double perimeter);
  // Stores the check boxes, shows the values and the place text as the tooltip
  // of "Place Text"; with autoPlace and AutoPlaceText on, places the text.
  void Refresh(bool autoPlace);
  // The included values with their prefixes and suffixes, joined by the separator.
  [[nodiscard]] QString BuildPlaceText(const QString& separator) const;
  // Copies the text to the clipboard, ends the command and places the clipboard text.
  void PlaceText();
  void OpenSettings();

protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

private:
  void StoreIncludes() const;
  void EndCommand();

  CCommand& m_owner;
  double m_area = 0.0;
  double m_perimeter = 0.0;
  QString m_texts[4];  // area, acres, hectares, perimeter
};
