// ".X2" by id 34950, the path copy that "PH" starts once the user has
// selected: a path object, the end of the path, then the dialog's number of
// copies and distance; copy i stands i distances along the path from the
// selection, turned as the path turns, all in one undo level.
#pragma once

#include "commands/edit/CCopyBaseCommand.h"

#include <memory>

class CSelectionPathCopyCommand : public CCopyBaseCommand {
  DECLARE_SERIAL(CSelectionPathCopyCommand)

public:
  CSelectionPathCopyCommand();
  ~CSelectionPathCopyCommand() override;

  void OnCancel() override;
  // The copies are made when the dialog was answered.
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool AllowsSnap() const override { return m_step > 0; }
  bool WantsCursorTracking() const override { return false; }
  bool IsPointStep() const override { return true; }
  bool Start() override;
  bool OnTextInput(const QString& text) override;

  void MakeCopies();
  // The path's length between the two points (its whole length when the
  // points do not cut it); false when the end lies before the origin.
  [[nodiscard]] bool PathLengthBetween(const CDrawObject& path, const CFPoint& origin, const CFPoint& end,
                                       double& length) const;
  // The selection's extents measured along the path's tangent at the origin.
  [[nodiscard]] CFRect GetAlignedExtents() const;

  [[nodiscard]] const CDrawObject* GetPath() const { return m_path.get(); }
  [[nodiscard]] double GetDistance() const { return m_distance; }
  // The number of copies the dialog offers first: the last one chosen.
  static int& LastCopyCount();

private:
  void TakeEndPoint(const CFPoint& point, bool reversed);

  std::unique_ptr<CDrawObject> m_path;  // a clone of the picked object
  double m_startParameter = 0.0;
  double m_distance = 1.0;
  bool m_answered = false;
};
