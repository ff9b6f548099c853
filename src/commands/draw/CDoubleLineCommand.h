// "L2" draws two parallel chains along a picked path, the left one at the left
// offset and the right one at the right offset, mitred or (with automatic
// fillet) rounded by concentric arcs at each corner. Each new point commits
// the stretch up to the corner before it as one undo level; Escape and pen up
// commit the last stretch.
#pragma once

#include "commands/CCommand.h"
#include "util/CommandIds.h"

#include <memory>
#include <vector>

class CDoubleLineCommand : public CCommand {
  DECLARE_SERIAL(CDoubleLineCommand)

public:
  // The offset path of one chain around a corner.
  struct OffsetPath {
    CFPoint start;
    CFPoint corner;
    CFPoint end;
    bool exists = false;
  };

  [[nodiscard]] bool Start() override;
  void OnCancel() override;
  void OnFinish() override;
  bool OnCmdMsg(quint32 commandId) override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;

  // The segment a-b moved sideways by d: left of its direction for a positive
  // d, right for a negative one; a zero-length segment points along +x.
  static void OffsetSegment(const CFPoint& a, const CFPoint& b, double d, CFPoint& a2, CFPoint& b2);
  // Start, corner and end of the path p0-p1-p2 offset by d. No corner when the
  // first segment is too short for the offset there or the path turns back.
  static OffsetPath OffsetCorner(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, double d);

  // The pieces of both chains around the corner at p1, without the pieces
  // after the corner when noEnd is set. False leaves the pieces as they were.
  bool BuildCorner(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, bool noEnd);
  // The two offsets of a-b.
  void BuildStraightPair(const CFPoint& a, const CFPoint& b);
  const std::vector<std::unique_ptr<CDrawObject>>& GetPieces() const { return m_pieces; }

private:
  void XorDrawPieces();
  // Hands the pieces to the drawing in one undo level.
  void CommitPieces();
  // One fill of the work list's pieces, closed across the start and the end.
  [[nodiscard]] std::unique_ptr<CDrawObject> MakeSolidStretch() const;
  // Escape and pen up: the last stretch goes in.
  void FinishDoubleLine();

  CFPoint m_p0;
  CFPoint m_p1;
  CFPoint m_p2;
  double m_leftOffset = 0.0;
  double m_rightOffset = 0.0;
  bool m_solid = false;
  bool m_fillet = false;
  double m_filletRadius = 0.0;
  std::vector<std::unique_ptr<CDrawObject>> m_pieces;
  // Where each chain of the next stretch starts, from the last corner built.
  CFPoint m_cornerEnd1;
  CFPoint m_cornerEnd2;
  CFPoint m_prevEnd1;
  CFPoint m_prevEnd2;
  bool m_continuing = false;
  bool m_bandDrawn = false;
  bool m_finished = false;
};
