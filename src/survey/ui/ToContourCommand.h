// ".S6", the action "N2" runs on its selection: complex curves become
// contours at one elevation, and lines joined end to end become polyline
// contours first.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "survey/ui/CContourSettingsDlg.h"

// The settings dialog with the elevation in place of the interval and no majors.
class CToContourDlg : public CContourSettingsDlg {
  Q_OBJECT

public:
  explicit CToContourDlg(QWidget* parent = nullptr);
  void UpdateControls() override;
  void UpdateStatus() override;

protected:
  void ReconcileIntervals() override {}
};

class CSelectionToContourCommand : public CCommand {
  DECLARE_SERIAL(CSelectionToContourCommand)

public:
  QString GetTitle() const override { return QStringLiteral("To Contour"); }
  bool Start() override;
  // The dialog, then the conversion in one undo step; the number of contours made.
  int ConvertToContours();

  CDrawObjectPtrArray m_objects;
};
