// CRevisionCloudOptionsDlg, "Revision Cloud": the chord lengths, drag or click
// mode, and the fixed number of arcs around circles and rectangles. OK stores
// the settings only when every field is accepted; Cancel stores nothing.
#pragma once

#include "controls/CDialogEx.h"

class QWidget;

class CRevisionCloudOptionsDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 570;
  enum ItemId {
    kMinimum = 1221,
    kMaximum = 1222,
    kDragMode = 1378,
    kClickMode = 1379,
    kFixed = 1272,
    kFixedSize = 1223,
    kFixedSizeLabel = 1619,
  };
  static constexpr int kFewestArcs = 8;
  static constexpr int kMostArcs = 99;

  explicit CRevisionCloudOptionsDlg(QWidget* parent = nullptr);

  void accept() override;
  // The count edit and its label follow "Fixed size".
  void UpdateFixedSize();

  // The parent a modal dialog of a command takes.
  static QWidget* DialogParent();
};
