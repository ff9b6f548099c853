// CObjectListDialog, "Object Info": the report of the selected, all or visible
// objects, or of the drawing's definitions, with bold values, one line per
// object on request, copying and picking objects back out of the text by id.
// The report text itself is written by the static Format functions
// (ObjectInfoReport.cpp), which need no dialog.
#pragma once

#include "controls/CDialogEx.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"

#include <functional>

class CDrawObject;
class DimSettings;
class DrawingDocument;
class QCheckBox;
class QLabel;
class QTextEdit;

class CObjectListDialog : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 2063;
  enum ItemId {
    kClose = 1,
    kProgress = 1283,
    kShowBolding = 1284,
    kPartialData = 1303,
    kReport = 1329,
    kSelected = 1378,
    kAllObjects = 1379,
    kCurrentView = 1380,
    kDefinitions = 1381,
  };
  enum Mode { kModeAll = 1, kModeSelected = 2, kModeView = 3, kModeDefinitions = 4 };
  // The value marks around every value of the report.
  static constexpr char16_t kBold = 0xA0;

  explicit CObjectListDialog(DrawingDocument* document, QWidget* parent = nullptr);
  ~CObjectListDialog() override;

  // --- The report text (no dialog needed)
  static QString FormatHeaderLine(const CDrawObject& object);
  static QString FormatPropertiesLine(const CDrawObject& object);
  static QString FormatPointsLine(const CDrawObject& object);
  static QString FormatMeasureLine(const CDrawObject& object);
  // Two or three lines of a dimension's or (kind 23) a leader's settings.
  static QString FormatDimSettingsText(const DimSettings& settings, int kind);
  // Header and properties; with OIPartialData off also points, measures and an empty line.
  static QString FormatObjectBlock(const CDrawObject& object);
  static QString FormatDefinitions(DrawingDocument& document);

  // The world window of the view, for the set "Current View".
  void SetViewWindow(const CFRect& window) { m_viewWindow = window; }

  // --- The dialog's steps
  // Builds and shows the report of a mode. Asked for while a build runs, it
  // stops that build and starts afresh once it has returned: never inside it.
  void Refill(int mode);
  void CollectObjects();
  void SetBoldingLimit(qsizetype count);
  void BuildReport(qsizetype limit);
  QString GetSelectedText();
  void SelectObjectsFromText();
  // Writes the report without its marks to "Scratch.txt" in the program's own
  // temporary folder and hands that file to the desktop; the path, or empty.
  QString OpenScratchFile();
  void OnShowBolding();
  void OnPartialData();
  void OnClose();

  int GetMode() const { return m_mode; }
  bool IsDone() const { return m_done; }
  bool IsBuilding() const { return m_building; }
  bool IsNoBolding() const { return m_noBolding; }
  int GetBuildCount() const { return m_buildCount; }
  const QString& GetReportText() const { return m_reportText; }
  const CDrawObjectPtrArray& GetPickedObjects() const { return m_picked; }
  QTextEdit* ReportControl() const { return m_report; }
  // Called every 50 objects of a build (and for the last 50); tests act here
  // as a user would while the build pumps messages.
  void SetProgressHook(std::function<void(CObjectListDialog&)> hook) { m_progressHook = std::move(hook); }

protected:
  void timerEvent(QTimerEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void ShowProgress(qsizetype index, qsizetype count);
  void ShowReport();
  void ShowContextMenu(const QPoint& global);

  DrawingDocument* m_document;
  int m_mode = kModeSelected;
  CFRect m_viewWindow;
  CDrawObjectPtrArray m_objects;
  CDrawObjectPtrArray m_picked;
  QString m_reportText;
  bool m_done = false;
  bool m_building = false;
  bool m_manyObjects = false;
  bool m_noBolding = false;
  // A refill asked for while a build runs: the mode it asked for, or 0.
  int m_pendingMode = 0;
  int m_buildCount = 0;
  int m_initTimer = 0;
  QTextEdit* m_report = nullptr;
  QLabel* m_progress = nullptr;
  QCheckBox* m_bolding = nullptr;
  std::function<void(CObjectListDialog&)> m_progressHook;
};
