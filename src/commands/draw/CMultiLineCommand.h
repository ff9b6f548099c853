// "MU" draws up to sixteen parallel lines along a picked path, each with its
// own offset and properties, and hands them over at the end as lines, one
// bezier chain per line or one fitted curve per line, in one undo level.
#pragma once

#include "commands/CCommand.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class CMultiLineCommand : public CCommand {
  DECLARE_SERIAL(CMultiLineCommand)

public:
  static constexpr int kMaxLines = 16;

  struct MultiLineRecord {
    int layer = 0;
    int color = 0;  // palette index
    int width = 0;
    int linetype = 0;
    double offset = 0.0;
  };

  // One piece of the multi-line and the record (in sorted order) it belongs to.
  struct Piece {
    int record = 0;
    std::unique_ptr<CDrawObject> object;
  };

  bool Start() override;
  void OnCancel() override;
  void OnFinish() override;
  bool OnCmdMsg(quint32 commandId) override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;

  // The segment a-b moved sideways by d: positive to the left of its direction.
  static void OffsetSegment(const CFPoint& a, const CFPoint& b, double d, CFPoint& outA, CFPoint& outB);
  // The offset path around p1: its start, corner and end; false when the path turns straight back.
  static bool OffsetCorner(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, double d, CFPoint& start,
                           CFPoint& corner, CFPoint& end);
  // Beziers through every point of the list, tangents estimated from the points around.
  static std::vector<std::unique_ptr<CDrawObject>> BuildBezierChain(const std::vector<CFPoint>& points,
                                                                    int layer, COLORREF color, int width,
                                                                    int linetype);

  int GetLineCount() const { return m_lineCount; }
  const MultiLineRecord& GetRecord(int index) const { return m_records[index]; }
  QChar GetEntityLetter() const { return m_entity; }
  bool IsFilletOn() const { return m_fillet; }
  // The pieces of the corners committed so far; they enter the drawing only at the end.
  const std::vector<Piece>& GetCommittedPieces() const { return m_committed; }
  bool IsPreviewShown() const { return m_bandDrawn && m_workShown; }

private:
  void TakeSettings();
  bool BuildCorners(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, bool noEnd);
  void BuildStraightSet(const CFPoint& a, const CFPoint& b);
  std::unique_ptr<CDrawObject> MakeLine(int record, const CFPoint& a, const CFPoint& b) const;
  void DrawBand(bool withWork);
  void Finish();
  void HandOver();
  // Per record, the start of each of its straight pieces and the end of its last one.
  std::vector<std::vector<CFPoint>> RecordPaths() const;

  std::array<MultiLineRecord, kMaxLines> m_records{};
  int m_lineCount = 1;
  bool m_fillet = false;
  double m_filletRadius = 0.0;
  QChar m_entity = QLatin1Char('L');
  bool m_rubberBanding = true;

  CFPoint m_p0;
  CFPoint m_p1;
  CFPoint m_p2;
  std::vector<Piece> m_work;
  std::vector<Piece> m_committed;
  // Where each record's next stretch starts, by record.
  std::array<std::optional<CFPoint>, kMaxLines> m_prevEnds{};
  std::array<std::optional<CFPoint>, kMaxLines> m_workEnds{};
  bool m_continuing = false;
  bool m_bandDrawn = false;
  bool m_workShown = false;
  bool m_finished = false;
};
