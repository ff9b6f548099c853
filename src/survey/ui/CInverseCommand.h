// "IN" reports the bearing and distance of each leg between points picked or
// typed one after another; coming back onto the first point reports the
// enclosed area and ends the command. The outline length goes to the
// clipboard when the command ends. With a selection at its start it reports
// the picked traverse of lines, arcs and polylines at once instead.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/Point3D.h"

#include <QString>

#include <vector>

class CInverseCommand : public CCommand {
  DECLARE_SERIAL(CInverseCommand)

public:
  CInverseCommand();
  ~CInverseCommand() override;

  bool Start() override;
  void OnCancel() override;
  void OnFinish() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return m_option == u'D' || m_option == u'A'; }
  [[nodiscard]] bool WantsCursorTracking() const override { return GetStep() > 0; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  CCommandResult OnPointInputXY(const Point3D& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  // No option active: points are refused until an option letter is typed.
  void ClearOption() { m_option = QChar(); }
  // Backspace: the last entered point is withdrawn and follows the cursor.
  void UndoLastPoint();

  // ---- State the tests read
  // The sum of the 3D distances between the entered points.
  [[nodiscard]] double OutlineLength() const;
  [[nodiscard]] bool IsClosed() const { return m_closed; }
  [[nodiscard]] qsizetype EnteredPointCount() const { return qsizetype(m_outline.size()) - 1; }
  [[nodiscard]] bool IsTraverseMode() const { return !m_selection.IsEmpty(); }

private:
  void TakePoint(const Point3D& point);
  void ReportLeg();
  // Traverse mode: the chain through the picked leg, reported whole; false
  // when the pick found none.
  bool ReportTraverse(const CFPoint& pick);
  void FlashPoints(const std::vector<CFPoint>& points);
  void EndOfCommand();
  [[nodiscard]] QString NumberAt(const Point3D& point) const;
  void CopyOutlineLength();
  void ForcePointNumberMode();
  void RestorePointNumberMode();

  QChar m_option;
  bool m_legReported = false;
  bool m_firstLeg = true;
  bool m_closed = false;
  Point3D m_current{};
  Point3D m_previous{};
  Point3D m_legStart{};
  Point3D m_legEnd{};
  Point3D m_traverseStart{};
  double m_legLength = 0.0;
  // The entered points, then one live point that follows the cursor.
  std::vector<Point3D> m_outline;
  QString m_reportLine;
  CDrawObjectPtrArray m_selection;  // traverse mode when not empty
  bool m_endDone = false;
  double m_traverseLength = 0.0;  // the reported traverse's, in traverse mode
  bool m_copied = false;
  int m_savedPtNumMode = 0;
  bool m_pointNumbersForced = false;
};
