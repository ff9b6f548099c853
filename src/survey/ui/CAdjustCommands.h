// "AJ" chooses between traverse and sideshot adjustment and sets how adjusted
// points are numbered; ".S15" adjusts the selected traverse by the compass
// rule: the starting leg, the closing point, the misclosure question, then
// the adjusted line work, points and labels in one undo level and the
// report records.
#pragma once

#include "commands/CCommand.h"
#include "config/TempSaver.h"
#include "entities/DrawObjectArray.h"
#include "survey/TraverseAdjustObjects.h"

#include <memory>
#include <vector>

class CAdjustCommand : public CCommand {
  DECLARE_SERIAL(CAdjustCommand)

public:
  bool Start() override;
  void OnCancel() override;
  void OnFinish() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Adjust"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  [[nodiscard]] bool IsNumberingOpen() const { return m_numberingOpen; }

private:
  // True when the letter was one of the command's.
  bool TakeLetter(QChar letter);

  bool m_numberingOpen = false;
  bool m_posted = false;
};

class CSelectionAdjustTraverseCommand : public CCommand {
  DECLARE_SERIAL(CSelectionAdjustTraverseCommand)

public:
  CSelectionAdjustTraverseCommand();
  ~CSelectionAdjustTraverseCommand() override;

  bool Start() override;
  void OnCancel() override;
  void OnFinish() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Adjust Traverse (Compass Method)"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  [[nodiscard]] bool WantsCursorTracking() const override { return false; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;

  // ---- State the tests read
  [[nodiscard]] const CDrawObjectArray& GetLegs() const { return m_legs; }
  [[nodiscard]] qsizetype GetPointCopyCount() const { return qsizetype(m_points.size()); }

private:
  void TakeStartingLeg(const CFPoint& pick);
  // The leg of a loop the user picked or named by a pair.
  [[nodiscard]] qsizetype PickedLoopLeg() const;
  void TakeClosingPoint(const CFPoint& closing);
  void CommitAdjustment(const TraverseMisclosure& misclosure, bool closingIsSurveyPoint);
  void Finish();

  int m_renumber = 0;
  bool m_pairGiven = false;
  CFPoint m_pairFirst;
  CFPoint m_pairSecond;
  CDrawObjectPtrArray m_selected;
  CDrawObjectArray m_legs;
  CDrawObjectArray m_leftovers;  // pieces of replaced members off the traverse
  std::vector<TraversePointCopy> m_points;
  CDrawObjectPtrArray m_replace;
  CFPoint m_pick;
  CFPoint m_closing;
  std::unique_ptr<CTemp::Saver<int>> m_pointNumberMode;
  bool m_finished = false;
};
