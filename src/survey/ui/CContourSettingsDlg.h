// "Contour Settings": the contour properties the contour command uses, read
// from the settings on opening and written back on OK, with the elevation
// range of the faces it was opened for and its warning, and a preview of
// sample contours drawn with the values being edited.
#pragma once

#include "controls/CDialogEx.h"
#include "geometry/CFRect.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class CColourPicker;
class CDrawObject;
class CDrawObjectArray;
class CLayerTable;
class DrawingDocument;
class QImage;
class QComboBox;
class QEvent;
class QLabel;
struct ContourAttributes;

class CContourSettingsDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 471;
  CContourSettingsDlg(double elevationMin, double elevationMax, const CFRect& extents,
                      QWidget* parent = nullptr);
  ~CContourSettingsDlg() override;

  // An ordinary and a major contour whose properties the dialog starts from (either may be null).
  void SetTemplateContours(CDrawObject* ordinary, CDrawObject* major);
  void SetRegenerate(bool regenerate) { m_regenerate = regenerate; }
  // The drawing's fonts for the font list.
  void SetFontNames(const QStringList& names) { m_fontNames = names; }
  // The drawing's layer table for the layer list's names.
  void SetLayerTable(const CLayerTable* table) { m_layerTable = table; }
  // The drawing whose unnamed layers are named when picked in the layer list.
  void SetDocument(DrawingDocument* document) { m_document = document; }
  // Shows the dialog; on OK the settings take its values. False on Cancel.
  bool Ask();

  // Takes the edited values and reconciles them: the major interval a whole
  // multiple of the interval, at least twice it; the companions of the sizes.
  virtual void Apply();
  // The elevation range, or the warning that no contour can be made.
  virtual void UpdateStatus();
  virtual void UpdateControls();
  // Empty here; the dialogs built on this one set their titles.
  virtual void UpdateTitle() {}
  // The three sample rings made contours with the dialog's values.
  virtual void BuildPreview(CDrawObjectArray& curves);
  // Draws the preview from the dialog's values; with a tension, that one
  // instead of the dialog's, which stays as it was.
  void RedrawPreview();
  void RedrawPreview(double tension);
  [[nodiscard]] QImage PreviewImage() const;
  // The tension button: "Tension Setting", then Apply.
  void OpenTensionDialog();
  // Arms a distance pick in the preview for the text height (468) or the
  // repeat distance (469); two clicks there give the actual value.
  void ArmDistancePick(int button);
  [[nodiscard]] bool IsDistancePickArmed() const { return m_pickTarget != 0; }
  // Drawing units across one pixel of the last preview.
  [[nodiscard]] double PreviewUnitsPerPixel() const { return m_previewUnitsPerPixel; }
  // The record of the dialog's label values.
  void MakeAttributes(ContourAttributes& labels) const;
  void TakeAttributes(const ContourAttributes& labels);
  // Writes every contour setting (OK).
  void StoreSettings();

  QString StatusText() const;
  bool StatusIsWarning() const { return m_warning; }

  // The working copy of the settings.
  bool m_curve = true;
  int m_color = 2;
  int m_layer = 1;
  int m_lineType = 0;
  int m_width = 0;
  double m_interval = 120.0;
  bool m_major = false;
  double m_majorInterval = 240.0;
  int m_majorColor = 4;
  int m_majorWidth = 1;
  double m_tension = 5.0;
  bool m_labelled = false;
  QString m_font;
  double m_textSize = 0.25;
  double m_spacing = 1.0;
  int m_decimals = 0;
  double m_gapFraction = 0.1;
  int m_textLineType = 0;
  bool m_bold = false;
  bool m_boxText = false;
  bool m_overwrite = true;
  double m_textFactor = 1.0;
  double m_distanceFactor = 1.0;

  // One wheel notch (up positive) on the edit with the id; false when it is not wheel-stepped.
  bool StepByWheel(int id, int notches);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Timer 1: the interval or major interval was typed a second ago.
  void OnTimer(int id) override;
  // The major interval after Apply: a whole multiple of the interval, at least twice it.
  virtual void ReconcileIntervals();

private:
  void LoadSettings();
  void ShowValues();
  void ReadControls();
  void FillLayers();
  void OnLayerPicked(int entry);
  // Takes the controls and redraws the preview.
  void RefreshPreview();
  // A press or move of the mouse over the preview while a pick is armed.
  bool OnPreviewMouse(QEvent* event);
  [[nodiscard]] double PickedDistance() const;

  double m_elevationMin;
  double m_elevationMax;
  CFRect m_extents;
  bool m_regenerate = false;
  bool m_warning = false;
  bool m_showingValues = false;
  // Which of each pair was typed last: the nominal value or the actual one.
  bool m_actualSizeEdited = false;
  bool m_actualDistanceEdited = false;
  QStringList m_fontNames;
  const CLayerTable* m_layerTable = nullptr;
  DrawingDocument* m_document = nullptr;
  QComboBox* m_layers = nullptr;
  QComboBox* m_fonts = nullptr;
  QLabel* m_status = nullptr;
  QLabel* m_preview = nullptr;
  // The last preview drawn, under the rubber line of a pick.
  std::unique_ptr<QImage> m_previewImage;
  double m_previewUnitsPerPixel = 0.0;
  // The distance pick: the button that armed it, clicks so far, the first
  // click and where the mouse is now (preview pixels).
  int m_pickTarget = 0;
  int m_pickClicks = 0;
  QPoint m_pickStart;
  QPoint m_pickCurrent;
  CColourPicker* m_colorPicker = nullptr;
  CColourPicker* m_majorColorPicker = nullptr;
  QString m_textFactorLabel;
  QString m_distanceFactorLabel;
};
