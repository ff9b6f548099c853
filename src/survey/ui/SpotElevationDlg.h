// "Spot Elevation": the elevation under the cursor and what each click places.
// Modeless and owned by the spot elevation command; closing it ends the command.
#pragma once

#include "controls/CDialogEx.h"

class CCommand;
struct SpotElevationChoices;

class CSpotElevationDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 462;
  enum ItemId {
    kElevationText = 1221,
    kOptionsGroup = 1347,
    kAddLabel = 1284,
    kAddPoint = 1378,
    kAddMarker = 1379,
    kBoth = 1380,
  };

  // The choices shown are those of the settings.
  explicit CSpotElevationDlg(CCommand& owner);

  // The elevation in inches, shown as a length.
  void SetElevation(double elevation);
  [[nodiscard]] double GetElevation() const { return m_elevation; }
  // Stores the check box and the radio buttons into the settings and answers them.
  SpotElevationChoices ReadChoices() const;

protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void accept() override;

private:
  void EndCommand();

  CCommand& m_owner;
  double m_elevation = 0.0;
};
