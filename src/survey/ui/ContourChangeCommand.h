// ".S7", the action "NG" runs on its selection: the drawing properties and
// label settings of existing contours changed without tracing them again.
// The settings typed into its dialog serve the change only: the command puts
// the settings back as they were when it ends.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "survey/ui/CContourSettingsDlg.h"

#include <memory>

struct Settings;

// The settings dialog for contours that exist: no interval, no overwrite.
class CContourChangeDlg : public CContourSettingsDlg {
  Q_OBJECT

public:
  explicit CContourChangeDlg(QWidget* parent = nullptr);
  void UpdateControls() override;
  void UpdateStatus() override;
  // Without an ordinary template only the major properties apply.
  void SetHasOrdinaryTemplate(bool has) { m_hasOrdinary = has; }

protected:
  bool m_hasOrdinary = true;
};

// One contour: its elevation can be typed too ("  Elev:" in place of the interval).
class CSingleContourChangeDlg : public CContourChangeDlg {
  Q_OBJECT

public:
  explicit CSingleContourChangeDlg(QWidget* parent = nullptr);
  void UpdateControls() override;

protected:
  void ReconcileIntervals() override;
};

class CSelectionContourChangeCommand : public CCommand {
  DECLARE_SERIAL(CSelectionContourChangeCommand)

public:
  CSelectionContourChangeCommand();
  ~CSelectionContourChangeCommand() override;
  QString GetTitle() const override { return QStringLiteral("Change selected contours"); }
  bool Start() override;

  // The dialog, then copies of the selected contours with its values in one
  // undo step; false when nothing changed.
  bool ChangeContours();

  CDrawObjectPtrArray m_objects;

private:
  std::unique_ptr<Settings> m_savedSettings;
};
