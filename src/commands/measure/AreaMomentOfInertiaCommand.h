// "/AREAPROPS": the section properties of a picked region (a fill or a hatch,
// or a closed curve as the boundary of its inside) in the dialog
// "Area Moment of Inertia" and in $R(100) to $R(107).
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"

#include <array>

class QPlainTextEdit;
class QLabel;
struct AreaProperties;

class CAreaMomentDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 551;
  enum ItemId { kText = 1221, kShowLabels = 1272, kValues = 1619, kCopy = 1313 };

  // The eight values as texts: A, Ix, Iy, cx, cy, Ixc, Iyc, Ixy.
  CAreaMomentDlg(const std::array<QString, 8>& values, QWidget* parent = nullptr);

  [[nodiscard]] QString GetReportText() const;
  [[nodiscard]] QString GetValuesText() const;
  void SetShowLabels(bool on);
  // Copies the report (also while a macro runs) and closes.
  void CopyAndClose();
  void reject() override;

private:
  void BuildText();

  std::array<QString, 8> m_values;
  QString m_report;  // with its CR LF line ends
  bool m_showLabels = true;
  QPlainTextEdit* m_text = nullptr;
  QLabel* m_valueLabel = nullptr;
};

class CAreaMomentOfInertiaCommand : public CCommand {
  DECLARE_SERIAL(CAreaMomentOfInertiaCommand)

public:
  ~CAreaMomentOfInertiaCommand() override;

  QString GetTitle() const override { return QStringLiteral("Technical Properties of Areas"); }
  QString GetPrompt() const override;
  bool IsPointStep() const override { return m_step == 0; }
  CCommandResult OnPointInput(const CFPoint& point) override;

  // The boundary loops of a fill or a hatch; false for any other object and
  // for a fill or hatch that bounds nothing.
  static bool GetRegionLoops(CDrawObject& object, std::vector<CDrawObjectPtrArray>& loops);
  // Sets $R(100) to $R(107).
  static void StoreMacroValues(const AreaProperties& properties);

private:
  CDrawObject* m_picked = nullptr;  // not owned
};
