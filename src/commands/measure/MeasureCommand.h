// "ME" and its five direct forms: distances along clicked points, the
// direction of two points, the span of an angle about a vertex, the area,
// perimeter and centroid of a clicked polygon and the length and enclosed area
// of a path of picked curves. Results go to the prompt bars while the user
// works, to the prompt line at the end, to $VAL and $STR and to the clipboard.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

#include <utility>
#include <vector>

class CMeasureCommand : public CCommand {
  DECLARE_SERIAL(CMeasureCommand)

public:
  CMeasureCommand();
  ~CMeasureCommand() override;

  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsPointStep() const override { return !m_mode.isEmpty(); }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool AllowsSnap() const override { return m_mode != QLatin1String("P"); }
  void EraseRubberBand() override;
  void OnViewPaint(CWorldDC& dc) override;
  bool WantsCursorTracking() const override { return m_mode != QLatin1String("P") && m_step > 0; }
  bool OnChar(unsigned character) override;
  bool IsOptionText(const QString& text) const override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;

  // A value from another input source (the angle of a picked object, in degrees).
  bool OnTextInput2(const QString& text);
  // Backspace: the last click (or, in a path, the last picked object) is taken back.
  virtual void UndoLastPoint();

  // The result line; a final one also sets $VAL and $STR and copies the value.
  QString BuildResultText(bool final) const;
  void CopyResultToClipboard() const;
  [[nodiscard]] double GetTotalLength() const;
  [[nodiscard]] const QString& GetMode() const { return m_mode; }

protected:
  // The mode letter as if typed in "ME" (the direct forms start with it).
  void StartInMode(const QString& letter);

private:
  void SetLivePoint(const CFPoint& point);
  void TogglePathObject(const CFPoint& point);
  void UseLastSelection();
  void UpdatePathTotals();
  void DrawBand();
  void EraseBand();
  void DrawBandSegment(const CFPoint& a, const CFPoint& b);
  [[nodiscard]] QString AngleResultText(double radians, bool final) const;

  QString m_mode;  // "", "D", "A", "P", "2" or "3"
  CFPoint m_end;
  CFPoint m_current;
  CFPoint m_anchor;  // the previous click; in the three-point angle the vertex
  mutable CFPoint m_centroid;
  double m_dx = 0.0;
  double m_dy = 0.0;
  mutable double m_direction = 0.0;  // radians
  mutable double m_area = 0.0;       // square display units
  mutable double m_areaInches = 0.0;
  mutable double m_span = 0.0;  // radians
  double m_segment = 0.0;
  double m_pathLength = 0.0;
  double m_pathArea = 0.0;  // square inches
  bool m_placeCentroid = false;
  bool m_fromOtherSource = false;
  bool m_clockwise = false;
  bool m_anglePickSent = false;                     // "=": the picked angle comes back as text
  bool m_resultShown = false;                       // an angle's result is on the prompt line already
  std::vector<CFPoint> m_points;                    // the last element follows the cursor
  CDrawObjectPtrArray m_pathObjects;                // not owned
  std::vector<std::pair<CFPoint, CFPoint>> m_band;  // what is drawn in exclusive-or
};

class CMeasureDistanceCommand : public CMeasureCommand {
  DECLARE_SERIAL(CMeasureDistanceCommand)

public:
  bool Start() override;
};

class CMeasureAreaCommand : public CMeasureCommand {
  DECLARE_SERIAL(CMeasureAreaCommand)

public:
  bool Start() override;
};

class CMeasureAngle2PointCommand : public CMeasureCommand {
  DECLARE_SERIAL(CMeasureAngle2PointCommand)

public:
  bool Start() override;
};

class CMeasureAngle3PointCommand : public CMeasureCommand {
  DECLARE_SERIAL(CMeasureAngle3PointCommand)

public:
  bool Start() override;
};

class CMeasurePathCommand : public CMeasureCommand {
  DECLARE_SERIAL(CMeasurePathCommand)

public:
  bool Start() override;
};
