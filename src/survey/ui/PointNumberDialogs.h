// The two small point-number questions of the field-to-finish pages: the
// number base added to a file's point numbers, proposed above the drawing's
// highest number, and the list of point numbers to select (or all).
#pragma once

#include "controls/CDialogEx.h"

#include <QString>

class CDrawObjectArray;
class QLineEdit;

// The base proposed above a highest number: the next whole hundred past it
// (457 gives 500, 500 gives 600).
[[nodiscard]] QString PointNumberBaseAbove(const QString& highest);

class CPtNumBaseDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 469;
  static constexpr int kBaseEdit = 1221;
  static constexpr int kHighestText = 1619;
  static constexpr int kAddBase = 1313;

  // Proposes the base from the highest number among the layout's survey points.
  explicit CPtNumBaseDlg(const CDrawObjectArray& objects, QWidget* parent = nullptr);
  // The caller's base, replaced by the proposal when the drawing has a number.
  void SetBase(const QString& base);
  [[nodiscard]] QString GetBase() const;
  // Modal; true with the base typed after OK.
  bool Ask(QString& base);

private:
  QLineEdit* m_edit;
  QString m_highest;
};

class CPtSelectorDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 445;
  static constexpr int kNumbersEdit = 1221;
  static constexpr int kAllButton = 1313;

  explicit CPtSelectorDlg(QWidget* parent = nullptr);
  [[nodiscard]] QString GetNumbers() const;
  [[nodiscard]] bool IsAll() const { return m_all; }
  // Modal; true after OK or All (a scripted run answers kAllButton for All).
  bool Ask();

private:
  QLineEdit* m_edit;
  bool m_all = false;
};
