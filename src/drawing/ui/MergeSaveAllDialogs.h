// The question asked when a drawing is loaded into one that holds objects
// ("Merge or New Drawing", with the layer rule of the merge), and the
// "Save All" prompt for the folder every open drawing is saved to.
#pragma once

#include "controls/CDialogEx.h"

class CLayerTable;
class QLineEdit;
class QRadioButton;

class CMergeMessageDialog : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 414;
  static constexpr int kMessage = 1283;
  static constexpr int kLayerRange = 1330;
  static constexpr int kRetainIndex = 1378;
  static constexpr int kRetainName = 1379;
  static constexpr int kAddOffset = 1380;
  static constexpr int kOffset = 1221;
  static constexpr int kMergeButton = 1;
  static constexpr int kNewTabButton = 2;
  static constexpr int kCancelButton = 3;

  // What exec() returns.
  enum Answer { kClosed = 0, kMerge = 1, kNewTab = 2, kNewSession = 5 };

  // Whose tabs keep a new drawing tab from being offered: the message names it.
  enum class Tabs { kNone, kInFile, kInOpenDrawing };

  // holder: the file name of the drawing whose tabs refuse a new drawing tab
  // when it is not the drawing merged into; empty when it is.
  CMergeMessageDialog(const CLayerTable& layers, Tabs tabs, const QString& holder = QString(),
                      QWidget* parent = nullptr);

  // "Current active layer range: %d - %d" over the named and used layers.
  static QString LayerRangeText(const CLayerTable& layers);

private:
  void ChooseMode(int mode);
  void Merge();

  bool m_newTabRefused;
  QLineEdit* m_offset = nullptr;
};

class CSaveAllPromptDialog : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 411;
  static constexpr int kOriginalPaths = 1378;
  static constexpr int kDrawingPath = 1379;

  // drawingPath is shown read-only as the second choice.
  explicit CSaveAllPromptDialog(const QString& drawingPath, QWidget* parent = nullptr);

  // The prompt over the window asking (the file dialog's "Save All"), with
  // that dialog's folder as the drawing path; true when OK stored the choice.
  static bool Ask(const QString& folder);

private:
  void Store();

  QString m_drawingPath;
};
