// "OD", the ordinate dimension command: after the axis question and a datum,
// the first label's text placement is dragged and every later click labels
// its point at once, its text at the first label's level. With the shoulder
// option each label is drawn through a nested leader command instead.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CLeaderCommand;
class CLinDim;

class COrdinateDimCommand : public CCommand {
  DECLARE_SERIAL(COrdinateDimCommand)

public:
  COrdinateDimCommand();
  ~COrdinateDimCommand() override;

  void OnCancel() override;
  QString GetTitle() const override { return QStringLiteral("Ordinate Dimension"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  [[nodiscard]] bool WantsCursorTracking() const override;
  void EraseRubberBand() override;
  // The pending label, for the drag image and the snaps.
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool OnChar(unsigned character) override;

  // pi/2 on the x axis, else 0: the direction a label's text is moved off its point.
  double GetAxisAngle() const;
  bool IsDatumSet() const { return m_datumSet; }

private:
  void StartDimension();
  void SetPoint(int index, const CFPoint& point);
  void TrackTextOffset(const CFPoint& cursor);
  // The distance along the axis from the datum (which the first point sets)
  // as dimension text.
  QString ValueText(const CFPoint& point);
  bool HandleShoulderPoint(const CFPoint& point);
  void BuildFromLeader(const CLeaderCommand& leader);
  void Commit(std::unique_ptr<CLinDim> dim);
  void DrawDragImage();

  CFPoint m_datum;
  bool m_datumSet = false;
  bool m_xAxis = true;
  double m_offset = 0.0;
  std::unique_ptr<CLinDim> m_dim;
  std::unique_ptr<CLeaderCommand> m_leader;
  bool m_shown = false;
};
