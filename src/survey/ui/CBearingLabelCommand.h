// "BL" labels a picked line (or two picked points) with its bearing and
// distance, or an arc with its curve data: the label follows the cursor
// (sliding along the line, floating with Ctrl or far away, turned by
// Ctrl+wheel) and is placed by a click, in one undo level. A split label
// takes a second click for its distance; in table mode the label is its tag
// and carries its table row. "BU" (CAutoBearingLabelCommand) derives from it.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "survey/BearingLabelLayout.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CTextLine;

class CBearingLabelCommand : public CCommand {
  DECLARE_SERIAL(CBearingLabelCommand)

public:
  static constexpr int kObjectPick = 1;
  static constexpr int kPointPick = 2;

  CBearingLabelCommand();
  ~CBearingLabelCommand() override;

  bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  void EraseRubberBand() override;
  void OnCancel() override;
  bool OnWheelModifier(const WheelInput& wheel) override;
  [[nodiscard]] bool WantsCursorTracking() const override { return GetStep() > 0; }
  [[nodiscard]] bool IsPointStep() const override { return !m_formatPrompt; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  // The table command a tabled label posts, and the placement of a new
  // table, run over the label command, which then goes on.
  [[nodiscard]] bool AcceptsNestedCommand(quint32 commandId) const override;
  void OnNestedStart(quint32 commandId) override;
  void OnResume(quint32 endedCommandId) override;

  // Swaps the reading direction of the picked object.
  void FlipDirection();
  // Picks the line or arc nearest the point; false when there is none.
  bool PickObject(const CFPoint& point);
  // TAB: the label shows its table tag and carries its row, or again its bearing.
  void ToggleTableMode();
  // "OO" and "UU": the labels of this run are taken back and put again, one level each.
  void UndoLabel();
  void RedoLabel();

  // The line table mode: new line labels are tabled (for the run of the program).
  [[nodiscard]] static bool IsLineTableMode();
  static void SetLineTableMode(bool on);

  // ---- State the tests read
  [[nodiscard]] const CFPoint& GetP1() const { return m_p1; }
  [[nodiscard]] const CFPoint& GetP2() const { return m_p2; }
  [[nodiscard]] bool IsCurveLabel() const { return m_arc; }
  [[nodiscard]] int GetPickMethod() const { return m_pickMethod; }
  [[nodiscard]] bool IsSplitLabel() const { return m_split; }
  [[nodiscard]] bool IsTableMode() const { return m_tableMode; }
  [[nodiscard]] const QString& GetTableRow() const { return m_tableRow; }
  [[nodiscard]] double GetRotation() const { return m_rotation; }
  [[nodiscard]] int GetUndoPosition() const { return m_undoPosition; }
  [[nodiscard]] const std::vector<std::unique_ptr<CTextLine>>& GetPreviewTexts() const { return m_texts; }

protected:
  // The label of the line or arc p1-p2 (arc values in curve) is picked:
  // the table mode and row follow, and the cursor goes to its middle.
  void BeginLabel();
  // Places the previewed texts at the point; answers whether the label is
  // complete (a split label waits for its distance).
  bool CommitLabel(const CFPoint& point);
  void LayoutLabel();
  void DrawPreview();
  // Takes the line or arc as the labelled object, read from its start to its end.
  void TakeObject(const CDrawObject& object);
  [[nodiscard]] bool IsFormatPromptOpen() const { return m_formatPrompt; }
  // Both halves of a split label go down at the first click.
  [[nodiscard]] virtual bool PlacesSplitAtOnce() const { return false; }

  // BU with an arc in table mode: the tag's place beyond the arc, by its middle vertex.
  [[nodiscard]] CFPoint CurveTagPoint() const;
  // Where BU's automatic placement clicks: the curve tag point, else the middle of P1-P2.
  [[nodiscard]] CFPoint AutoPlacePoint() const;

  bool m_automatic = false;
  bool m_curveTag = false;  // the tag sits at CurveTagPoint, turned to P1-P2
  bool m_showPreview = true;
  int m_pickMethod = kObjectPick;

private:
  // The list of collected rows of the label's kind in the drawing (lines or curves).
  [[nodiscard]] QStringList* CollectedRows() const;
  // Takes the next tag, builds the row and collects it.
  void CollectTableRow();
  // The row again with the same tag (the direction was flipped).
  void RebuildTableRow();
  // Takes the label's row back out of the collected rows.
  void WithdrawTableRow();
  void CommitSplitDistance(const CFPoint& point);
  void CountPlacedLabel();
  // The picked line in exclusive-or with chevrons at its reading end.
  void DrawDirectionArrows();
  // A two-letter code typed over the label: "OO", "UU", or a zoom, redraw or pan run over it.
  bool TakeTwoLetterCode(const QString& code);
  [[nodiscard]] std::unique_ptr<CTextLine> MakeText(const QString& text) const;

  CFPoint m_p1;
  CFPoint m_p2;
  CFPoint m_cursor;
  bool m_ctrl = false;
  bool m_drawn = false;
  bool m_formatPrompt = false;  // "L": the next digit picks the label format
  bool m_arc = false;
  bool m_approached = false;
  bool m_split = false;          // the label is split: bearing, then distance
  bool m_distancePhase = false;  // the bearing of a split label is placed
  bool m_rotated = false;        // Ctrl+wheel has turned the floating label
  bool m_placementStep = false;  // Enter at the placement step: the default side
  double m_rotation = 0.0;       // R, radians
  bool m_tableMode = false;
  int m_undoPosition = 0;  // labels of this run in the drawing
  int m_placedCount = 0;   // labels of this run that "UU" can bring back up to
  QString m_tableTag;
  QString m_tableRow;
  int m_tableNumber = 0;
  std::vector<int> m_curveNumbers;  // curve tags handed out in this run
  CFPoint m_centre;
  CFPoint m_arcMiddle;
  double m_radius = 0.0;
  CurveLabelValues m_curve;
  std::vector<std::unique_ptr<CTextLine>> m_texts;
};

// "BU": labels the picked line, arc or polyline piece and then each object
// connected to it, one after another on the command timer; with auto-place
// ("A") every label goes to its default place without a click.
class CAutoBearingLabelCommand : public CBearingLabelCommand {
  DECLARE_SERIAL(CAutoBearingLabelCommand)

public:
  static constexpr int kChainTickMs = 100;

  CAutoBearingLabelCommand();
  ~CAutoBearingLabelCommand() override;

  bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnCommandTimer(unsigned id) override;
  bool OnChar(unsigned character) override;

  [[nodiscard]] bool IsAutoPlace() const { return m_autoPlace; }
  [[nodiscard]] qsizetype GetChainLeft() const { return m_chain.GetSize(); }

protected:
  [[nodiscard]] bool PlacesSplitAtOnce() const override { return m_autoPlace; }

private:
  void LabelNext();

  bool m_autoPlace = true;
  bool m_chainStarted = false;
  CFPoint m_pick;
  CDrawObjectArray m_chain;
};
