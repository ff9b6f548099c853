// "3M": a chain of points in space. Each click adds a point with its
// elevation; the command reports the last segment's three-dimensional length,
// its plan bearing, the running total, the coordinate differences and the
// horizontal and vertical angles of the segment.
#pragma once

#include "commands/CCommand.h"

#include <utility>
#include <vector>

class CMeasure3DCommand : public CCommand {
  DECLARE_SERIAL(CMeasure3DCommand)

public:
  // With the surveying commands shown, typed numbers are point numbers while
  // the command runs.
  CMeasure3DCommand();
  ~CMeasure3DCommand() override;

  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return BuildResultText(false); }
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInputXY(const Point3D& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnViewPaint(CWorldDC& dc) override;
  bool OnChar(unsigned character) override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;

  // Backspace: the last click is taken back.
  virtual void UndoLastPoint();

  // The result line (empty before the second click); a final one copies the total.
  QString BuildResultText(bool final) const;
  [[nodiscard]] double GetTotalLength() const;

private:
  void DrawBand();
  void EraseBand();
  void CopyTotalToClipboard() const;

  Point3D m_current;
  Point3D m_previous;
  Point3D m_bearingStart;
  Point3D m_bearingEnd;
  double m_dx = 0.0;
  double m_dy = 0.0;
  double m_dz = 0.0;
  double m_horizontalAngle = 0.0;
  double m_verticalAngle = 0.0;
  double m_segment = 0.0;
  bool m_measured = false;        // a segment is done
  std::vector<Point3D> m_points;  // the last element follows the cursor
  std::vector<std::pair<CFPoint, CFPoint>> m_band;
  bool m_pointNumbersForced = false;
  int m_savedPtNumMode = 0;
};

// The plan direction from a to b as a bearing label writes it: an azimuth
// while BearingLabelMode is on, else a quadrant bearing.
QString MeasureBearingText(const CFPoint& a, const CFPoint& b);
