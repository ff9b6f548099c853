// "BD" draws a chain of lines (or places survey points) from a start point by
// typed bearings and distances; each segment can get its bearing label, and
// the reference angles follow the last line so that turned angles can be
// typed. "OO" and "UU" take back and redo whole segments with their labels.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFPoint.h"

#include <QString>

#include <memory>
#include <vector>

class CDrawObject;

class CBearingCommand : public CCommand {
  DECLARE_SERIAL(CBearingCommand)

public:
  CBearingCommand();
  ~CBearingCommand() override;

  bool Start() override;
  void OnCancel() override;
  void OnFinish() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  void SetTrackingPoint(int index, const CFPoint& point) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool OnSpace() override;
  [[nodiscard]] bool AllowsSnap() const override { return GetStep() == 0; }
  [[nodiscard]] bool IsPointStep() const override { return GetStep() == 0; }
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  [[nodiscard]] bool WantsCursorTracking() const override { return GetStep() > 0; }
  [[nodiscard]] bool IsWaitingForValue() const override { return GetStep() > 0; }
  bool OnChar(unsigned character) override;
  bool OnRightClick(int kind) override;
  bool OnTextInput(const QString& text) override;
  void OnResume(quint32 endedCommandId) override;
  bool OnUndoInCommand() override;
  bool OnRedoInCommand() override;
  [[nodiscard]] int GetAngleMode() const override { return 1; }

  // Undo or redo the last segment made in this run, with its label.
  void UndoStep();
  void RedoStep();

  // ---- State the tests read
  [[nodiscard]] const CFPoint& GetStartPoint() const { return m_start; }
  [[nodiscard]] int GetSegmentCount() const { return int(m_done.size()); }
  [[nodiscard]] bool IsInvalidEntry() const { return m_invalidEntry; }
  [[nodiscard]] bool IsLabelFormatMode() const { return m_labelFormatMode; }

private:
  // One segment made in this run: its ends, the undo levels it opened (the
  // line or point, and its label) and the reference angles before it.
  struct Segment {
    CFPoint from;
    CFPoint to;
    int undoLevels = 0;
    double referenceBefore = 0.0;
    double azimuthReferenceBefore = 0.0;
  };

  void AddSegment(const CFPoint& point);
  [[nodiscard]] std::unique_ptr<CDrawObject> MakeSegmentObject(const CFPoint& to);
  // The segment's label in an undo level of its own; answers whether one was placed.
  bool PlaceBearingLabel(const CFPoint& from, const CFPoint& to);
  void SetAzimuthReference(double direction);
  void FollowSegment(const Segment& segment);
  void HoldSegmentTitle(const CFPoint& point);
  [[nodiscard]] QString LiveTitle() const;
  void ForcePointNumberMode();
  void RestorePointNumberMode();
  void TakeEntry(const QString& text);
  // "=" and the two texts the bearing like-pick answers (angle, distance).
  void OnLikePickText(const QString& text);
  // The picked line's direction and length as an entry on the input line.
  void ComposePickedBearing();

  CFPoint m_start;
  CFPoint m_current;
  CFPoint m_last;
  bool m_bandEnabled = true;
  bool m_invalidEntry = false;
  bool m_labelFormatMode = false;
  bool m_titleHold = false;
  int m_moveCount = 0;
  CFPoint m_heldPoint;
  QString m_heldTitle;
  QString m_lastEntry;
  bool m_likePick = false;
  QString m_pickedAngle;
  QString m_pickedDistance;
  int m_savedUseRefAngle = -1;  // -1: none saved
  std::vector<Segment> m_done;
  std::vector<Segment> m_undone;
  std::unique_ptr<CDrawObject> m_preview;
  int m_savedPtNumMode = 0;
  bool m_userPtNumKept = false;
  bool m_pointNumbersForced = false;
};
