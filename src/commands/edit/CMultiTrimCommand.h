// Multi-trim ("MT"): the selected lines, arcs and curves are cut where they
// cross one target (a line, arc, circle, bezier or curve); the pieces on the
// side the user then picks stay, in one undo level. A preview of the pieces of
// the side under the cursor follows the cursor.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

#include <vector>

class CMultiTrimCommand : public CCommand {
  DECLARE_SERIAL(CMultiTrimCommand)

public:
  CMultiTrimCommand();
  ~CMultiTrimCommand() override;

  QString GetTitle() const override { return QStringLiteral("Multi Trim"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool OnChar(unsigned character) override;
  bool Start() override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnCancel() override;
  bool AllowsSnap() const override { return false; }
  bool IsPointStep() const override { return true; }
  bool NeedsSelection() const override { return true; }

  // The side of the target a point lies on: true for side A (left of a line
  // target, inside a circle or an arc's circle, one side of a curve).
  [[nodiscard]] bool IsOnSideA(const CFPoint& point) const;
  // Cuts the selection at the target into the two groups; the selection
  // becomes the objects that were cut.
  void BuildPieces();
  const CDrawObjectArray& GroupA() const { return m_groupA; }
  const CDrawObjectArray& GroupB() const { return m_groupB; }

private:
  // A curve target: the side at the crossing (of the listed target parameters)
  // nearest the point.
  [[nodiscard]] bool IsPieceOnSideA(const CFPoint& point, const std::vector<double>& targetParameters) const;
  // Splits the object at its crossings with the target and groups every piece
  // by the side of its middle; false when it does not cross.
  bool CutAtCrossings(CDrawObject& object);
  bool CutLineAtLineTarget(CDrawObject& line);
  bool CutLineAtCircle(CDrawObject& line, const CFPoint& centre, bool arcTarget);
  void AddPiece(const CDrawObject& object, const CFPoint& from, const CFPoint& to, bool sideA);
  void XorDrawSide();

  CDrawObjectPtrArray m_selection;
  CDrawObjectArray m_groupA;
  CDrawObjectArray m_groupB;
  CDrawObject* m_target = nullptr;
  CFPoint m_targetPick;
  CFPoint m_cursor;
  double m_radius = 0.0;
  CFPoint m_centre;
  bool m_bandShown = false;
  bool m_bandSideA = false;
};
