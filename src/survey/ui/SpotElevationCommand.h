// "/ELEV": the terrain elevation under the cursor in a modeless dialog while the
// mouse moves; each click places a survey point, an elevation label and a marker
// (as the dialog chooses) at the 3D point found there, in one undo step. The
// command runs until the dialog closes or Escape.
#pragma once

#include "commands/CCommand.h"
#include "geometry/Point3D.h"

#include <memory>

class CSpotElevationDlg;

class CSpotElevationCommand : public CCommand {
  DECLARE_SERIAL(CSpotElevationCommand)

public:
  CSpotElevationCommand();
  ~CSpotElevationCommand() override;

  QString GetTitle() const override { return QStringLiteral("Spot Elevation"); }
  QString GetPrompt() const override { return QStringLiteral("Click to place spot elevation> "); }
  QString GetOptionLine() const override { return QStringLiteral("_[ESC]=complete"); }
  bool Start() override;
  void OnCancel() override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  [[nodiscard]] bool WantsCursorTracking() const override { return true; }
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  CCommandResult OnPointInput(const CFPoint& point) override;

  // The topmost surface face at the point, else the nearest line, arc or complex
  // curve within a small pick tolerance, with the 3D point there.
  bool FindElevationAtPoint(const CFPoint& point, Point3D& found);
  // Places what the dialog chooses at the last point found, as one undo step.
  void PlaceSpotElevation();
  // Reads the named marker from the component folder when the drawing lacks it.
  void EnsureComponentDefinition(const QString& name);

  [[nodiscard]] CSpotElevationDlg* GetDialog() const { return m_dialog.get(); }
  [[nodiscard]] const Point3D& GetLastPoint() const { return m_last; }

private:
  Point3D m_last;
  std::unique_ptr<CSpotElevationDlg> m_dialog;
};
