// "BV": a smooth chain of cubic beziers through points picked one after
// another; the tangent at each inner point is estimated from the points
// around it. A segment is fixed once three points follow it; every segment
// between picked points goes to the drawing at the end, in one undo level.
#pragma once

#include "commands/CCommand.h"

#include <memory>
#include <vector>

class CBezier;

// The unit tangent at point a of the list from up to seven neighbour pairs;
// (0, 0) at the ends and for fewer than three points.
CFPoint BezierTangentAt(const std::vector<CFPoint>& points, int a);

// The beziers of segments first to last (segment j joins points j - 1 and j),
// with handles a quarter of the chord long along the estimated tangents; two
// points give a straight one. A given start tangent replaces the estimate at
// the start of the first segment.
std::vector<std::unique_ptr<CBezier>> BuildBezierSegments(const std::vector<CFPoint>& points, int first,
                                                          int last, int layer, COLORREF color, int width,
                                                          int linetype,
                                                          const CFPoint* firstStartTangent = nullptr);

class CContinuousBezierCommand : public CCommand {
  DECLARE_SERIAL(CContinuousBezierCommand)

public:
  CContinuousBezierCommand();
  ~CContinuousBezierCommand() override;

  // The beziers of the last four segments of the list at most; none below three points.
  static std::vector<std::unique_ptr<CBezier>> BuildBezierChain(const std::vector<CFPoint>& points, int layer,
                                                                COLORREF color, int width, int linetype);

  void OnCancel() override;
  void OnFinish() override;
  bool OnCmdMsg(quint32 commandId) override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool IsPointStep() const override { return true; }

  // The segments fixed so far, still the command's.
  int GetFixedCount() const { return int(m_fixed.size()); }

private:
  // Segments first to last; the one right after the fixed ones starts along the last fixed one's end.
  std::vector<std::unique_ptr<CBezier>> BuildFromFixed(int first, int last) const;
  // The segments not yet fixed, up to the floating point when there is one.
  std::vector<std::unique_ptr<CBezier>> BuildOpenSegments() const;
  void DrawFixed();
  void DrawChain();
  void EraseChain();
  // Adds the fixed segments and the rest between picked points, once.
  void CommitChain();

  // The picked points (m_step of them), then the floating point when the cursor moved.
  std::vector<CFPoint> m_points;
  std::vector<std::unique_ptr<CBezier>> m_fixed;
  std::vector<std::unique_ptr<CBezier>> m_previewCopies;
  bool m_fixedDrawn = false;
  bool m_chainDrawn = false;
  bool m_committed = false;
};
