// The questions about a new survey point whose number or location is taken:
// the "Duplicate Point Warning" with up to four answers, the "Re-Number
// Point" entry, and the resolution that asks them.
#pragma once

#include "controls/CDialogEx.h"

#include <QString>

#include <array>
#include <functional>

class CFPoint;
class QLineEdit;
struct DuplicateBatchAnswer;

class CDuplicatePointWarning : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 480;
  static constexpr int kMessage = 1221;
  // The answer buttons, top to bottom: answers 1 to 4.
  static constexpr std::array<int, 4> kButtons{1313, 1314, 1315, 1290};

  explicit CDuplicatePointWarning(QWidget* parent = nullptr);
  // An empty caption hides its button. Answers 1 to 4, or 0 when the
  // dialog was closed without an answer.
  int Ask(const QString& message, const std::array<QString, 4>& captions);
};

// Answers whether a survey point of the current layout carries the number.
using PointNumberTakenFn = std::function<bool(const QString&)>;

class CReNumberPointDialog : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 481;
  static constexpr int kNumberEdit = 1221;

  explicit CReNumberPointDialog(QWidget* parent = nullptr);
  // True with the number typed; false when cancelled. A taken number is
  // refused and the proposal shown again.
  bool Ask(QString& number, const PointNumberTakenFn& taken = {});
  // OK: false (the dialog stays open) when the typed number is taken.
  bool TryAccept();
  void SetNumberTaken(const PointNumberTakenFn& taken) { m_taken = taken; }
  [[nodiscard]] QString GetNumber() const;
  void SetNumber(const QString& number);

private:
  QLineEdit* m_edit;
  QString m_opening;  // the number when the dialog opened
  PointNumberTakenFn m_taken;
};

// A new point at the location whose number (or location, when highest is
// empty) is taken: asks what to do and answers a DuplicateChoice. A number
// duplicate answered "Re-Number" takes the typed number; cancelling that entry
// gives up the point (answer 0).
int ResolveDuplicatePoint(const CFPoint& location, QString& number, const QString& highest,
                          const PointNumberTakenFn& taken = {});

// The batch check's question: allow, renumber from a first number, or remove
// the new duplicates, and whether to ask again.
class CDuplicatePointsDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 544;
  static constexpr int kAllow = 1378;
  static constexpr int kRenumber = 1379;
  static constexpr int kRemove = 1380;
  static constexpr int kFirstNumber = 1221;
  static constexpr int kDontAsk = 1272;

  explicit CDuplicatePointsDlg(QWidget* parent = nullptr);
  // Shows the answer's option and first number, check box clear; false when
  // cancelled, else the answer holds the choice.
  bool Ask(DuplicateBatchAnswer& answer);
  void Show(const DuplicateBatchAnswer& answer);
  [[nodiscard]] DuplicateBatchAnswer Taken() const;
};
