// "RV" draws a revision cloud: scallop arcs laid along a dragged or clicked
// path, or around a circle or rectangle drawn on the spot, handed over at the
// end as one polyline with bulges in one undo level.
#pragma once

#include "commands/CCommand.h"
#include "config/TempSaver.h"
#include "util/CommandIds.h"

#include <memory>
#include <optional>
#include <vector>

class CArc;
class CDrawObject;

// The construction of the cloud's scallops, apart from the command.
namespace RevisionCloud {

// The bulge of the arc shown first on each chord: it rises to the left of the
// direction of travel, so a clockwise path gets outward scallops.
inline constexpr double kShownBulge = -0.5;
// More pieces than this on one chord are not laid; a tiny minimum gets longer pieces.
inline constexpr int kMostPiecesPerChord = 10000;

// The point halfway along the arc over the chord a-b with the bulge
// (tan of a quarter of the included angle; negative rises to the left).
[[nodiscard]] CFPoint ScallopMidPoint(const CFPoint& a, const CFPoint& b, double bulge);

// Where pairs are laid from `from` towards `to` in click mode and on closing:
// nothing below the minimum, one chord up to `upper`, else equal pieces no
// shorter than the minimum; a minimum of zero or less gives nothing.
[[nodiscard]] std::vector<CFPoint> EqualPieces(const CFPoint& from, const CFPoint& to, double minimum,
                                               double upper);
// The same while dragging: beyond the maximum, pieces of exactly the minimum;
// the rest waits for the next move.
[[nodiscard]] std::vector<CFPoint> DragPieces(const CFPoint& from, const CFPoint& to, double minimum,
                                              double maximum);

// The number of arcs around a shape of that perimeter from the settings.
[[nodiscard]] int ShapeArcCount(double perimeter, bool fixed, int fixedSize, double minimum);

}  // namespace RevisionCloud

class CRevisionCloudCommand : public CCommand {
  DECLARE_SERIAL(CRevisionCloudCommand)

public:
  CRevisionCloudCommand();
  ~CRevisionCloudCommand() override;

  bool Start() override;
  void OnCancel() override;
  bool OnCmdMsg(quint32 commandId) override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnViewWillRepaint() override;
  void OnViewPaint(CWorldDC& dc) override;
  bool WantsCursorTracking() const override;
  bool IsWaitingForValue() const override { return !GetPendingOptionLetters().isEmpty(); }
  bool IsPointStep() const override { return true; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  // Chords laid so far, and how many arcs are shown (one of each pair).
  [[nodiscard]] int GetPairCount() const { return m_pairCount; }
  [[nodiscard]] int GetShownArcCount() const;
  [[nodiscard]] bool IsShapeRunning() const { return m_shape != nullptr; }

private:
  enum class Shape { kNone, kCircle, kRectangle, kEllipse };
  struct PreviewArc {
    std::unique_ptr<CArc> arc;
    bool shown = false;
  };

  [[nodiscard]] double MinChord() const;
  [[nodiscard]] double MaxChord() const;
  [[nodiscard]] double CloseDistance() const;
  [[nodiscard]] bool IsDragMode() const;
  [[nodiscard]] bool NearStart(const CFPoint& point) const;

  CCommandResult OnClickModePoint(const CFPoint& point);
  void DragTo(const CFPoint& point);
  void LayPair(const CFPoint& to, bool anyLength);
  void LayPieces(const std::vector<CFPoint>& targets);
  void Flip();
  void XorShownArcs();
  void XorArc(const PreviewArc& arc);
  void Finish(const CFPoint& at, bool closed);
  void EraseRubberLine();

  void TakeOptionText(const QString& typed);
  bool StartShape(QChar letter);
  void ShapeDone();
  void CloudAroundOutline(const CDrawObject& outline, double perimeter);
  void CloudAroundRectangle(const CDrawObjectPtrArray& sides);
  void RunOptionsDialog();

  CFPoint m_start;
  CFPoint m_last;
  CFPoint m_rubber;
  std::vector<PreviewArc> m_arcs;
  int m_pairCount = 0;
  bool m_arcsDrawn = true;  // the shown arcs are on the view (none at first)
  bool m_begun = false;
  bool m_finished = false;
  bool m_macroFlag = false;
  Shape m_shapeKind = Shape::kNone;
  std::unique_ptr<CCommand> m_shape;
  // Settings a shape cloud or "$" changes for the command's run only.
  std::optional<CTemp::Saver<int>> m_dragModeSaver;
  std::optional<CTemp::Saver<double>> m_minSaver;
  std::optional<CTemp::Saver<double>> m_maxSaver;
};
